// The source file's structure lifecycle: counter resets, the table of the help pointers, the
// tables of default values.
#include <sstream>
#include <utility>

#include "argsdef.h"
#include "gm.h"
#include "gm_private.h"
#include "clear_run.h"
#include "default_values.h"
#include "init_args_info.h"
#include "help_pointer_row.h"
#include "help_pointers.h"
#include "skel.h"

// The counters of the structure are two runs of int-sized fields: the _given (and _group)
// fields of the options, and the group and mode counters. Each run is cleared at once.
void CmdlineParserCreator::generate_given_init(std::ostream &out, unsigned indent) {
  skel_block block(out, indent);
  clear_run_gen_class clear_run;
  auto clear = [&](const std::string &first, const std::string &last) {
    clear_run.first = first;
    clear_run.last = last;
    clear_run.generate_clear_run(block.stream(), indent);
  };
  // Two runs for the program's structure, and two for each command's.
  for (const OptionSegment &segment : segments_) {
    if (segment.count) clear(names_[segment.first].given, names_[segment.first + segment.count - 1].last_counter);
    std::string first_counter, last_counter;
    for (const auto &group : segment.view.groups()) {
      if (first_counter.empty()) first_counter = segment.field_path + group_identifier(group.first) + "_group_counter";
      last_counter = segment.field_path + group_identifier(group.first) + "_group_counter";
    }
    for (const auto &mode : segment.view.modes()) {
      if (first_counter.empty()) first_counter = segment.field_path + group_identifier(mode.first) + "_mode_counter";
      last_counter = segment.field_path + group_identifier(mode.first) + "_mode_counter";
    }
    if (!first_counter.empty()) clear(first_counter, last_counter);
  }
}

const std::vector<int> &CmdlineParserCreator::help_lines() {
  if (help_lines_) return *help_lines_;
  std::vector<int> line_index;
  if (c_source_gen_class::has_details)
    build_help_list(true, true, &line_index);
  else if (c_source_gen_class::has_hidden)
    build_help_list(true, false, &line_index);
  else
    build_help_list(false, false, &line_index);
  return *(help_lines_ = std::move(line_index));
}

// The help pointers (and bounds) of the first options are statements, the quickest to run;
// those of the options past them are rows of a table that one loop reads, since a function
// of a statement for every option takes compilers long.
void CmdlineParserCreator::generate_init_args_info(std::ostream &out, unsigned indent) {
  const std::vector<int> &line_index = help_lines();
  init_args_info_gen_class line;
  line.help_strings = help_array;
  auto write = [&](size_t i, int number) {
    const argwright_option *opt = options_[i];
    line.num = number < 0 ? "" : std::to_string(number);
    line.var_arg = names_[i].var;
    line.multiple = opt->is_multiple;
    line.min = bound_text(opt->min_occurrences);
    line.max = bound_text(opt->max_occurrences);
    line.generate_init_args_info(out, indent);
  };
  for (size_t i = 0; i < segments_.front().count && i < help_pointer_part; ++i) write(i, line_index[i]);
  // A command's options point into its own help lines.
  for (size_t s = 1; s < segments_.size(); ++s) {
    const OptionSegment &segment = segments_[s];
    const std::vector<int> lines = command_help_document(s - 1).option_lines(HELP_PLAIN);
    line.help_strings = settings_.arg_struct_name + "_" + segment.command->var_name + "_help";
    for (size_t i = 0; i < segment.count; ++i) write(segment.first + i, lines[i]);
  }
}

void CmdlineParserCreator::generate_help_pointers(std::ostream &out, unsigned indent) {
  if (!has_late_help_pointers) return;
  const std::vector<int> &line_index = help_lines();
  help_pointer_row_gen_class row;
  help_pointers_gen_class table;
  for (size_t i = help_pointer_part; i < segments_.front().count; ++i) {
    row.var_arg = names_[i].var;
    row.line = std::to_string(line_index[i]);
    std::ostringstream text;
    row.generate_help_pointer_row(text, 0);
    table.rows += (table.rows.empty() ? "" : "\n") + text.str();
  }
  table.generate_help_pointers(out, indent);
}

void CmdlineParserCreator::generate_text_fields(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  for (size_t i = 0; i < options_.size(); ++i) {
    const argwright_option &opt = *options_[i];
    if (!takes_argument(opt) || opt.is_multiple) continue;
    out << indentation;
    if (opt.kind == ARG_STRING) out << "&fields_layout." << names_[i].arg << ", ";
    out << "&fields_layout." << names_[i].orig << ",\n";
  }
  out << indentation << "NULL\n";
}

void CmdlineParserCreator::generate_default_values(std::ostream &out, unsigned) {
  default_values_gen_class tables;
  std::string *rows[] = {nullptr, &tables.integer_rows, &tables.longlong_rows, &tables.floating_rows};
  for (const OptionNames &n : names_)
    if (n.default_slot.table != DefaultSlot::none)
      rows[n.default_slot.table]->append("  ").append(n.default_slot.value).append(", /* ").append(n.long_comment).append(" */\n");
  tables.generate_default_values(out, 0);
}
