// Negatable flags, last-one-wins options, values kept whole and extra words refused: the
// switches of their fragments and the rows of their tables.
#include "gm_repetition.h"

#include "gm.h"
#include "model_repetition.h"
#include "skel.h"

// Each option's own name comes first, with its position as the number; negated names continue from
// there. With three options of which the second is negatable, the names get 0, 1 and 2 and the
// negated one 3.
std::vector<std::pair<std::string, int>> long_option_rows(const std::vector<const argwright_option *> &options) {
  std::vector<std::pair<std::string, int>> rows;
  for (size_t i = 0; i < options.size(); ++i) rows.emplace_back(*options[i]->long_name, static_cast<int>(i));
  for (const argwright_option *opt : options)
    if (opt->negatable) rows.emplace_back(negated_name(*opt), static_cast<int>(rows.size()));
  return rows;
}

void CmdlineParserCreator::set_repetition_flags() {
  has_negatable = has_repeatable = has_no_split = false;
  for (const argwright_option *opt : options_) {
    has_negatable = has_negatable || opt->negatable;
    // A negatable option counts as repeatable even without last_wins.
    has_repeatable = has_repeatable || opt->negatable || opt->last_wins;
    has_no_split = has_no_split || opt->no_split;
  }
  has_properties = has_repeatable || has_no_split;
  // Extra words are refused only when the settings do not also accept unnamed options, which win
  // over the refusal.
  refuse_extra_args = settings_.refuse_extra_args && !settings_.unamed_opts;
}

void CmdlineParserCreator::generate_negated_option_rows(std::ostream &out, const std::string &indentation) {
  // Values count up from 256 in option order, the order generate_negations follows too, so the row
  // with 257 here matches the second row there.
  int value = 256;  // NEGATION_VALUE
  for (const argwright_option *opt : options_)
    if (opt->negatable)
      out << indentation << "{ \"" << skel_literal_text(negated_name(*opt)) << "\",\t0, NULL, " << value++ << " },\n";
}

void CmdlineParserCreator::generate_option_properties(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  out << indentation;
  int written = 0;
  for (const argwright_option *opt : options_) {
    // The three switches are separate bits that add up: a negatable option with no_split gives 1 +
    // 4 = 5, a plain one 0, which is still written so that places match option positions.
    const int properties = (opt->negatable ? 1 : 0) | (opt->last_wins ? 2 : 0) | (opt->no_split ? 4 : 0);
    if (written) out << (written % 16 == 0 ? ",\n" + indentation : ", ");
    out << properties;
    ++written;
  }
  out << "\n";
}

void CmdlineParserCreator::generate_negations(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  for (size_t i = 0; i < options_.size(); ++i)
    if (options_[i]->negatable)
      out << indentation << "{ \"" << skel_literal_text(negated_name(*options_[i])) << "\", " << i << " },\n";
}
