// Negatable flags, last-one-wins options and options not split at commas: the switches that
// give them to every option, and the checks of the properties.
#include "model_repetition.h"

#include "argsdef.h"
#include "model.h"
#include "model_view.h"

// Settles the negatable, lastwins and nosplit properties of a model's options in two passes over
// the list. The first applies the tool-wide switches to the options they fit and drops, with a
// warning, lastwins and nosplit where they have no effect. The second changes nothing and ends
// with false at the first negatable option that is no flag or whose negated name is taken.
// Warnings leave the result alone.
std::string negated_name(const argwright_option &opt) { return "no-" + opt.long_name.value_or(""); }

namespace {

void warn(const argwright_option &opt, const std::string &what) {
  yyerror(opt, "warning: option '" + opt.long_name.value_or("") + "' " + what);
}

bool takes_one_value(const argwright_option &opt) {
  return takes_argument(opt) && !opt.is_multiple;
}

}  // namespace

bool complete_repetition_properties(Registry &model, bool negatable_flags, bool last_wins) {
  for (auto &owned : model.argwright_options) {
    argwright_option &opt = *owned;
    if (negatable_flags && opt.kind == ARG_FLAG) opt.negatable = true;
    if (last_wins && takes_one_value(opt)) opt.last_wins = true;
    // The switch above passes over unfit options silently, so this warning concerns only an option
    // that was marked before the call.
    if (opt.last_wins && !takes_one_value(opt)) {
      warn(opt, std::string("is ") +
                    (opt.kind == ARG_FLAG ? "a flag"
                     : opt.is_multiple    ? "multiple"
                                          : "without an argument") +
                    ": lastwins ignored (only an option of one value has a value to replace)");
      opt.last_wins = false;
    }
    // Being multiple is not enough: an ARG_NO option can be repeated but brings no text to split.
    if (opt.no_split && (!opt.is_multiple || opt.kind == ARG_NO)) {
      warn(opt, "takes no list of values: nosplit ignored (only a multiple option with an argument has one)");
      opt.no_split = false;
    }
  }
  for (const auto &owned : model.argwright_options) {
    const argwright_option &opt = *owned;
    if (!opt.negatable) continue;
    if (opt.kind != ARG_FLAG) {
      yyerror(opt, "option '" + opt.long_name.value_or("") + "' is no flag: only a flag can be negatable");
      return false;
    }
    const std::string negated = negated_name(opt);
    // Flag 'color' gives 'no-color', which clashes with an option of that name standing before or
    // after it.
    for (const auto &other : model.argwright_options)
      if (other->long_name == negated) {
        yyerror(opt, "negatable flag '" + opt.long_name.value_or("") + "' sets '--" + negated +
                         "' off, but option '" + negated + "' (line " + std::to_string(other->source_line) +
                         ") has that name already");
        return false;
      }
  }
  return true;
}
