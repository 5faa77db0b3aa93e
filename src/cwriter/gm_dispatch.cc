// The source file's option tables and dispatch: the rows of option_descriptors, getopt_long,
// multiple options, groups and modes (each filled a row at a time for its fragment), the
// short-option string, the options checked after a parse, the lookups by name and letter
// and the cases of the options the parser handles itself.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "argsdef.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_repetition.h"
#include "help_doc.h"
#include "model_repetition.h"
#include "skel.h"

std::string CmdlineParserCreator::generate_getopt_string() { return segment_getopt_string(segments_.front()); }

std::string CmdlineParserCreator::segment_getopt_string(const OptionSegment &segment) const {
  std::string text;
  for (const argwright_option *opt : segment.view.options()) {
    if (!opt->short_name) continue;
    text += opt->short_name;
    if (takes_argument(*opt)) {
      text += ':';
      if (opt->arg_optional) text += ':';
    }
  }
  return text;
}

// The comment of a help option's case: the description of the automatic option.
static const char *help_option_comment(const std::string &name) {
  return name == "full-help"       ? "Print help, including hidden options, and exit"
         : name == "detailed-help" ? "Print help, including all details and hidden options, and exit"
                                   : "Print help and exit";
}

// The tables of the source file, each filled a row at a time as the fragment reaches it:
// the rows of a table come in order, which the rows of the maps rely on.
// The rows of the options in the order of their long names. Only names of ASCII characters
// but '=' are listed: their order is the same whether char is signed or not, and no element
// names one holding '=' exactly (its name ends at the '='). A name given twice keeps its
// first row, the one getopt_long finds.
static std::vector<std::pair<std::string, int>> rows_by_name(const std::vector<const argwright_option *> &options) {
  std::vector<std::pair<std::string, int>> rows;
  for (const auto &[name, row] : long_option_rows(options)) {
    if (std::all_of(name.begin(), name.end(), [](char c) {
          const unsigned char u = static_cast<unsigned char>(c);
          return u >= 1 && u <= 127 && c != '=';
        }))
      rows.emplace_back(name, row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  rows.erase(std::unique(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
             rows.end());
  return rows;
}

void CmdlineParserCreator::bind_tables() {
  source_.options_rows = options_.size();
  source_.long_options_rows = segments_.front().count;
  source_.options = [this](size_t i, c_source_gen_class::options_row &row) { option_row(i, row); };
  source_.long_options = [this](size_t i, c_source_gen_class::long_options_row &row) {
    const argwright_option &o = *options_[i];
    row.name = *o.long_name;
    row.has_arg = !takes_argument(o) ? "0" : o.arg_optional ? "2" : "1";
    row.short_name = o.short_name ? std::string(1, o.short_name) : std::string();
  };
  source_.multiples_rows = 0;
  for (const argwright_option *o : options_) source_.multiples_rows += o->is_multiple ? 1 : 0;
  source_.multiples = [this, option = size_t(0)](size_t, c_source_gen_class::multiples_row &row) mutable {
    while (!options_[option]->is_multiple) ++option;
    const argwright_option &o = *options_[option];
    const OptionNames &n = names_[option];
    row.option = std::to_string(option++);
    row.arg = o.kind == ARG_NO ? std::string() : n.arg;
    row.group = o.group_name ? n.group : std::string();
    row.var = n.var;
    row.min = bound_text(o.min_occurrences);
    row.max = bound_text(o.max_occurrences);
  };
  // The groups and modes of every segment, the program's first, each in name order.
  source_.groups_rows = source_.modes_rows = 0;
  for (const OptionSegment &segment : segments_) {
    source_.groups_rows += segment.view.groups().size();
    source_.modes_rows += segment.view.mode_options().size();
  }
  source_.groups = [this, s = size_t(0), group = segments_.front().view.groups().begin()](
                       size_t, c_source_gen_class::groups_row &row) mutable {
    while (group == segments_[s].view.groups().end()) group = segments_[++s].view.groups().begin();
    row.name = group->first;
    row.counter = segments_[s].field_path + group_identifier(group->first);
    row.required = group->second.is_required;
    row.command = std::to_string(s);
    ++group;
  };
  source_.modes = [this, s = size_t(0), mode = segments_.front().view.mode_options().begin()](
                      size_t, c_source_gen_class::modes_row &row) mutable {
    while (mode == segments_[s].view.mode_options().end()) mode = segments_[++s].view.mode_options().begin();
    row.counter = segments_[s].field_path + group_identifier(mode->first);
    row.command = std::to_string(s);
    ++mode;
  };
  // One case for the help options of all commands.
  handled_.clear();
  bool command_help = false;
  for (size_t i = 0; i < options_.size(); ++i) {
    const bool of_command = std::string(names_[i].action) == "ACTION_COMMAND_HELP";
    if (is_handled(names_[i].action) && !(of_command && command_help)) handled_.push_back(i);
    command_help = command_help || of_command;
  }
  source_.handled_rows = handled_.size();
  source_.handled = [this](size_t r, c_source_gen_class::handled_row &row) {
    const std::string action = names_[handled_[r]].action;
    row.version = action == "ACTION_VERSION";
    row.full_help = action == "ACTION_FULL_HELP";
    row.detailed_help = action == "ACTION_DETAILED_HELP";
    row.command_help = action == "ACTION_COMMAND_HELP";
    row.comment = row.version ? "" : help_option_comment(*options_[handled_[r]]->long_name);
  };
  bind_number_lists();
  bind_repetition_tables();
  bind_command_rows();
}

void CmdlineParserCreator::bind_number_lists() {
  // Each segment has its 129 bounds of named_from and its 256 letters; the rows they give are
  // rows of the segment (its first row of option_descriptors and of long_options is 0), and
  // the bounds are places in the whole options_by_name.
  by_name_.clear();
  named_from_.clear();
  letters_.assign(256 * segments_.size(), -1);
  for (size_t s = 0; s < segments_.size(); ++s) {
    const OptionSegment &segment = segments_[s];
    const size_t from = named_from_.size();
    named_from_.resize(from + 129, static_cast<int>(by_name_.size()));
    for (const auto &row : rows_by_name(segment.view.options())) {
      by_name_.push_back(row.second);
      ++named_from_[from + static_cast<unsigned char>(row.first[0]) + 1];
    }
    for (size_t c = from + 1; c < named_from_.size(); ++c) named_from_[c] += named_from_[c - 1] - named_from_[from];
    for (size_t i = 0; i < segment.count; ++i)
      if (char letter = segment.view.options()[i]->short_name)
        letters_[256 * s + static_cast<unsigned char>(letter)] = static_cast<int>(i);
  }
  source_.named_from_size = std::to_string(named_from_.size());
  source_.letters_size = std::to_string(letters_.size());
  checked_.clear();
  initialized_.clear();
  for (size_t i = 0; i < options_.size(); ++i) {
    const argwright_option &opt = *options_[i];
    if (opt.is_required || opt.is_multiple) checked_.push_back(static_cast<int>(i));
    const std::string init = option_init_code(opt);
    if (init != "INIT_NOTHING" && init != "INIT_ORIG" && init != "INIT_NULL" && init != "INIT_MULTIPLE")
      initialized_.push_back(static_cast<int>(i));
  }
  source_.by_name_rows = by_name_.size();
  source_.by_name = [this](size_t r, c_source_gen_class::by_name_row &row) { fill_number(by_name_, r, row); };
  source_.checked_rows = checked_.size();
  source_.checked = [this](size_t r, c_source_gen_class::checked_row &row) { fill_number(checked_, r, row); };
  source_.initialized_rows = initialized_.size();
  source_.initialized = [this](size_t r, c_source_gen_class::initialized_row &row) {
    fill_number(initialized_, r, row);
  };
  source_.named_from_rows = named_from_.size();
  source_.named_from = [this](size_t r, c_source_gen_class::named_from_row &row) {
    fill_last_number(named_from_, r, row);
  };
  source_.letters_rows = letters_.size();
  source_.letters = [this](size_t r, c_source_gen_class::letters_row &row) { fill_last_number(letters_, r, row); };
}

void CmdlineParserCreator::option_row(size_t i, c_source_gen_class::options_row &row) const {
  const argwright_option &o = *options_[i];
  const OptionNames &n = names_[i];
  row.long_name = *o.long_name;
  row.checked = o.is_required || o.is_multiple || o.depends_on;
  row.described = row.checked ? n.described : std::string();
  row.values = n.values;
  row.has_default = o.default_value.has_value();
  row.default_value = o.default_value ? *o.default_value : std::string();
  row.arg = o.kind != ARG_NO ? n.value_field : std::string();
  row.orig = takes_argument(o) ? n.orig : std::string();
  row.given = n.given;
  row.default_index = std::to_string(n.default_slot.index);
  row.group = std::to_string(n.group_index);
  row.mode = std::to_string(n.mode_index);
  row.multiple = std::to_string(n.multiple_index);
  row.depends_on = std::to_string(n.depends_index);
  row.short_name.assign(1, o.short_name ? o.short_name : '-');
  row.arg_type = option_kind(o.kind).constant;
  row.action = n.action;
  row.init = option_init_code(o);
  row.storage = option_storage_code(o);
  row.required = o.is_required;
  row.command = std::to_string(n.segment);
}

// The rows of the commands in the header: its enumeration, structure members and help arrays.
void CmdlineParserCreator::bind_header_commands() {
  header_.commands_rows = view_.commands().size();
  header_.commands = [this](size_t r, header_gen_class::commands_row &row) {
    const Command &command = *view_.commands()[r];
    row.var = command.var_name;
    row.name = command.name;
    row.description = command.description ? printed_text(*command.description) : std::string();
    row.last = r + 1 == view_.commands().size();
    row.fields = command_fields_[r];
  };
}

// The source's segments of the option tables and getopt_long's rows of every segment.
void CmdlineParserCreator::bind_command_rows() {
  const std::vector<std::string> list = command_list(view_);
  source_.segments_rows = view_.has_commands() ? segments_.size() : 0;
  source_.segments = [this, list](size_t r, c_source_gen_class::segments_row &row) {
    const OptionSegment &segment = segments_[r];
    row.global = r == 0;
    row.first_option = std::to_string(segment.first);
    row.first_long_option = std::to_string(segment.first_long_option);
    row.short_options = r == 0 ? generate_getopt_string() : segment_getopt_string(segment);
    if (row.global) return;
    const Command &command = *segment.command;
    row.name = command.name;
    row.var = command.var_name;
    row.line = c_help_literal(list[r - 1]);
    row.usage = command.name;
    for (const std::string &word : command_usage_placeholders(command)) row.usage += " [" + word + "]...";
    row.description = command.description.value_or("");
    row.details = command.details.value_or("");
    row.operands = command.type_label.has_value();
  };
  // getopt_long's rows: each segment's options, the "no-" forms of the program's negatable
  // flags after its own, and a null row after each segment.
  all_long_.clear();
  if (view_.has_commands())
    for (const OptionSegment &segment : segments_) {
      for (size_t i = segment.first; i < segment.first + segment.count; ++i) {
        const argwright_option &o = *options_[i];
        all_long_.push_back({*o.long_name, !takes_argument(o) ? "0" : o.arg_optional ? "2" : "1",
                             o.short_name ? "'" + std::string(1, o.short_name) + "'" : "0"});
      }
      if (&segment == &segments_.front())
        for (size_t r = 0; r < negatable_.size(); ++r)
          all_long_.push_back({negated_name(*options_[negatable_[r]]), "0", std::to_string(256 + r)});
      all_long_.push_back({});
    }
  source_.all_long_rows = all_long_.size();
  source_.all_long = [this](size_t r, c_source_gen_class::all_long_row &row) {
    const std::array<std::string, 3> &cells = all_long_[r];
    row.end = cells[1].empty();
    row.name = cells[0];
    row.has_arg = cells[1];
    row.value = cells[2];
  };
}

