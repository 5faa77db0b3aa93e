// The source file's structure lifecycle: counter resets, help pointers and bounds, the
// tables of default values.
#include <sstream>

#include "argsdef.h"
#include "gm.h"
#include "gm_private.h"
#include "clear_run.h"
#include "default_values.h"
#include "init_args_info.h"
#include "init_args_info_part.h"
#include "init_args_info_parts.h"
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
  // Only the two ends of the run are named, so names_ has to follow the order in which the
  // structure declares these fields.
  if (!names_.empty()) clear(names_.front().given, names_.back().last_counter);
  std::string first_counter, last_counter;
  // The first name found is kept and the last one keeps being overwritten, groups before modes.
  // Groups a and b with a mode m give the run a_group_counter to m_mode_counter; with modes alone
  // the run starts at the first mode.
  for (const auto &group : view_.groups()) {
    if (first_counter.empty()) first_counter = group_identifier(group.first) + "_group_counter";
    last_counter = group_identifier(group.first) + "_group_counter";
  }
  for (const auto &mode : view_.modes()) {
    if (first_counter.empty()) first_counter = group_identifier(mode.first) + "_mode_counter";
    last_counter = group_identifier(mode.first) + "_mode_counter";
  }
  if (!first_counter.empty()) clear(first_counter, last_counter);
}

std::vector<std::string> CmdlineParserCreator::help_pointer_statements() {
  // Every help pointer points at its option's own line of the array the program keeps
  // (null for an option that array does not show).
  std::vector<int> line_index;
  std::string array = settings_.arg_struct_name + "_help";
  // The flags passed to build_help_list and the array named here go together: line_index holds
  // places in that list, so pairing it with another array would point options at the wrong lines.
  // Details win when hidden options are present too.
  if (c_source_gen_class::has_details) {
    build_help_list(true, true, &line_index);
    array = settings_.arg_struct_name + "_detailed_help";
  } else if (c_source_gen_class::has_hidden) {
    build_help_list(true, false, &line_index);
    array = settings_.arg_struct_name + "_full_help";
  } else {
    build_help_list(false, false, &line_index);
  }
  std::vector<std::string> statements;
  init_args_info_gen_class line;
  line.help_strings = array;
  for (size_t i = 0; i < options_.size(); ++i) {
    const argwright_option *opt = options_[i];
    const int index = line_index[i];
    // A negative index means the option has no line in the array. The one generator object serves
    // every option, so num has to be emptied here or it would keep the previous number.
    line.num = index < 0 ? "" : std::to_string(index);
    line.var_arg = names_[i].var;
    line.multiple = opt->is_multiple;
    line.min = bound_text(opt->min_occurrences);
    line.max = bound_text(opt->max_occurrences);
    std::ostringstream text;
    line.generate_init_args_info(text, 0);
    statements.push_back(text.str());
  }
  return statements;
}

// The statements of the options from..to, as the fragment writes them at this indentation:
// the indentation after every line break.
static void write_statements(std::ostream &out, unsigned indent, const std::vector<std::string> &statements,
                             size_t from, size_t to) {
  const std::string indentation(indent, ' ');
  std::string text;
  for (size_t i = from; i < to && i < statements.size(); ++i)
    for (char c : statements[i]) {
      text += c;
      if (c == '\n') text += indentation;
    }
  out << text;
}

void CmdlineParserCreator::generate_init_args_info(std::ostream &out, unsigned indent) {
  // The parts before init_args_info left the statements (building them again doubles the
  // time of a large generation).
  const std::vector<std::string> statements =
      help_pointers_.size() == options_.size() ? help_pointers_ : help_pointer_statements();
  // The local list is a copy, so it outlives this; emptying the member keeps a later call from
  // reusing these statements.
  help_pointers_.clear();
  write_statements(out, indent, statements, 0, help_pointer_part);
}

void CmdlineParserCreator::generate_init_args_parts(std::ostream &out, unsigned) {
  const size_t count = options_.size();
  // Up to help_pointer_part options fit in init_args_info itself, which then builds the statements
  // on its own because nothing is saved here.
  if (count <= help_pointer_part) return;
  help_pointers_ = help_pointer_statements();
  const std::vector<std::string> &statements = help_pointers_;
  init_args_info_part_gen_class part_text;
  part_text.args_info = settings_.arg_struct_name;
  init_args_info_parts_gen_class table;
  table.args_info = settings_.arg_struct_name;
  // Numbering starts at 1 because the first stretch belongs to init_args_info. If a stretch were
  // 100 long, 250 options would give part 1 options 100 to 199 and part 2 options 200 to 249.
  for (size_t from = help_pointer_part, part = 1; from < count; from += help_pointer_part, ++part) {
    part_text.name = "init_args_info_part_" + std::to_string(part);
    part_text.statements.clear();
    for (size_t i = from; i < from + help_pointer_part && i < count; ++i) part_text.statements += statements[i];
    if (!part_text.statements.empty() && part_text.statements.back() == '\n') part_text.statements.pop_back();
    part_text.generate_init_args_info_part(out, 0);
    table.parts += (table.parts.empty() ? "" : ",\n") + part_text.name;
  }
  table.generate_init_args_info_parts(out, 0);
}

void CmdlineParserCreator::generate_text_fields(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  for (size_t i = 0; i < options_.size(); ++i) {
    const argwright_option &opt = *options_[i];
    if (opt.kind == ARG_NO || opt.kind == ARG_FLAG || opt.is_multiple) continue;
    out << indentation;
    // A string option gives two entries, its value field and its original text; the other kinds
    // that get here give only the original text.
    if (opt.kind == ARG_STRING) out << "&fields_layout." << names_[i].arg << ", ";
    out << "&fields_layout." << names_[i].orig << ",\n";
  }
  // The closing 0 ends the list and keeps it from being empty when no option qualifies.
  out << indentation << "0\n";
}

void CmdlineParserCreator::generate_initialized_options(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  int option = 0, written = 0;
  out << indentation;
  // The counter advances for skipped options too, so the numbers written are positions in
  // options_: if only those at 1 and 4 qualify, the output is 1, 4, -1.
  for (const argwright_option *opt : options_) {
    const std::string init = option_init_code(*opt);
    if (init != "INIT_NOTHING" && init != "INIT_ORIG" && init != "INIT_NULL" && init != "INIT_MULTIPLE") {
      out << option << ", ";
      if (++written % 16 == 0) out << "\n" << indentation;
    }
    ++option;
  }
  out << "-1\n";
}

void CmdlineParserCreator::generate_default_values(std::ostream &out, unsigned) {
  default_values_gen_class tables;
  // A slot's table number indexes this array, so the order must match DefaultSlot::Table. The null
  // entry stands for none, which the test in the loop keeps from being dereferenced.
  std::string *rows[] = {nullptr, &tables.integer_rows, &tables.longlong_rows, &tables.floating_rows};
  for (const OptionNames &n : names_)
    if (n.default_slot.table != DefaultSlot::none)
      rows[n.default_slot.table]->append("  ").append(n.default_slot.value).append(", /* ").append(n.long_comment).append(" */\n");
  tables.generate_default_values(out, 0);
}
