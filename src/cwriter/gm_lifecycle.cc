// The source file's structure lifecycle: counter resets, the help pointers and their table,
// the fields of texts and the tables of default values.
#include <sstream>
#include <utility>

#include "argsdef.h"
#include "gm.h"
#include "gm_private.h"
#include "skel.h"

// The counters of the structure are two runs of int-sized fields: the _given (and _group)
// fields of the options, and the group and mode counters. Each run is cleared at once: two
// runs for the program's structure, and two for each command's.
void CmdlineParserCreator::bind_clear_runs() {
  clear_runs_.clear();
  for (const OptionSegment &segment : segments_) {
    if (segment.count)
      clear_runs_.push_back({names_[segment.first].given, names_[segment.first + segment.count - 1].last_counter});
    std::string first_counter, last_counter;
    for (const auto &group : segment.view.groups()) {
      if (first_counter.empty()) first_counter = segment.field_path + group_identifier(group.first) + "_group_counter";
      last_counter = segment.field_path + group_identifier(group.first) + "_group_counter";
    }
    for (const auto &mode : segment.view.modes()) {
      if (first_counter.empty()) first_counter = segment.field_path + group_identifier(mode.first) + "_mode_counter";
      last_counter = segment.field_path + group_identifier(mode.first) + "_mode_counter";
    }
    if (!first_counter.empty()) clear_runs_.push_back({first_counter, last_counter});
  }
  source_.clear_runs_rows = clear_runs_.size();
  source_.clear_runs = [this](size_t r, c_source_gen_class::clear_runs_row &row) {
    row.first = clear_runs_[r].first;
    row.last = clear_runs_[r].second;
  };
}

const std::vector<int> &CmdlineParserCreator::help_lines() {
  if (help_lines_) return *help_lines_;
  std::vector<int> line_index;
  if (source_.has_details)
    build_help_list(true, true, &line_index);
  else if (source_.has_hidden)
    build_help_list(true, false, &line_index);
  else
    build_help_list(false, false, &line_index);
  return *(help_lines_ = std::move(line_index));
}

// The help pointers (and bounds) of the first options are statements, the quickest to run;
// those of the options past them are rows of a table that one loop reads, since a function
// of a statement for every option takes compilers long. A command's options point into its
// own help lines.
void CmdlineParserCreator::bind_help_pointers() {
  const std::vector<int> &line_index = help_lines();
  help_inits_.clear();
  for (size_t i = 0; i < segments_.front().count && i < help_pointer_part; ++i)
    help_inits_.push_back({i, line_index[i], 0});
  for (size_t s = 1; s < segments_.size(); ++s) {
    const OptionSegment &segment = segments_[s];
    const std::vector<int> lines = command_help_document(s - 1).option_lines(HELP_PLAIN);
    for (size_t i = 0; i < segment.count; ++i) help_inits_.push_back({segment.first + i, lines[i], s});
  }
  source_.help_inits_rows = help_inits_.size();
  source_.help_inits = [this](size_t r, c_source_gen_class::help_inits_row &row) {
    const HelpInit &init = help_inits_[r];
    const argwright_option &opt = *options_[init.option];
    row.array = init.segment == 0
                    ? source_.help_array
                    : settings_.arg_struct_name + "_" + segments_[init.segment].command->var_name + "_help";
    row.line = init.line < 0 ? "" : std::to_string(init.line);
    row.var = names_[init.option].var;
    row.multiple = opt.is_multiple;
    row.min = bound_text(opt.min_occurrences);
    row.max = bound_text(opt.max_occurrences);
  };
  const size_t late = source_.has_late_help_pointers ? segments_.front().count - help_pointer_part : 0;
  source_.help_pointers_rows = late;
  source_.help_pointers = [this, &line_index](size_t r, c_source_gen_class::help_pointers_row &row) {
    row.var = names_[help_pointer_part + r].var;
    row.line = std::to_string(line_index[help_pointer_part + r]);
  };
}

void CmdlineParserCreator::bind_field_tables() {
  text_fields_.clear();
  for (std::vector<size_t> &table : defaults_) table.clear();
  for (size_t i = 0; i < options_.size(); ++i) {
    if (takes_argument(*options_[i]) && !options_[i]->is_multiple) text_fields_.push_back(i);
    if (names_[i].default_slot.table != DefaultSlot::none)
      defaults_[names_[i].default_slot.table - 1].push_back(i);
  }
  source_.text_fields_rows = text_fields_.size();
  source_.text_fields = [this](size_t r, c_source_gen_class::text_fields_row &row) {
    const size_t i = text_fields_[r];
    row.arg = options_[i]->kind == ARG_STRING ? names_[i].arg : std::string();
    row.orig = names_[i].orig;
  };
  // The rows of the three tables are alike.
  auto bind = [this](const std::vector<size_t> &table, size_t &rows, auto &fill) {
    rows = table.size();
    fill = [this, &table](size_t r, auto &row) {
      row.value = names_[table[r]].default_slot.value;
      row.option = names_[table[r]].long_comment;
    };
  };
  bind(defaults_[0], source_.integer_defaults_rows, source_.integer_defaults);
  bind(defaults_[1], source_.longlong_defaults_rows, source_.longlong_defaults);
  bind(defaults_[2], source_.floating_defaults_rows, source_.floating_defaults);
}
