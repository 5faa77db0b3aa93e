// The source file's structure lifecycle: counter resets, help pointers and bounds, the
// tables of default values.
#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "globals.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_utils.h"
#include "init_args_info.h"

// The counters of the structure are two runs of int-sized fields: the _given (and _group)
// fields of the options, and the group and mode counters. Each run is cleared at once.
void CmdlineParserCreator::generate_given_init(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  auto clear_run = [&](const std::string &first, const std::string &last) {
    out << indentation << "memset (&args_info->" << first << ", 0, (size_t) ((char *) (&args_info->" << last
        << " + 1) - (char *) &args_info->" << first << "));\n";
  };
  if (!argwright_options.empty()) {
    const argwright_option &first = *argwright_options.front(), &last = *argwright_options.back();
    clear_run(*first.var_name + "_given",
              *last.var_name + (last.is_multiple && last.group_name ? "_group" : "_given"));
  }
  std::string first_counter, last_counter;
  for (const auto &group : argwright_groups) {
    if (first_counter.empty()) first_counter = group_identifier(group.first) + "_group_counter";
    last_counter = group_identifier(group.first) + "_group_counter";
  }
  for (const auto &mode : argwright_modes) {
    if (first_counter.empty()) first_counter = group_identifier(mode.first) + "_mode_counter";
    last_counter = group_identifier(mode.first) + "_mode_counter";
  }
  if (!first_counter.empty()) clear_run(first_counter, last_counter);
}

// A function of thousands of statements takes compilers very long: past the first ones,
// the help pointers are set by parts of this many options.
static const size_t help_pointer_part = 32;

std::vector<std::string> CmdlineParserCreator::help_pointer_statements() {
  // Every help pointer points at its option's own line of the array the program keeps
  // (null for an option that array does not show).
  std::vector<int> line_index;
  std::string array = arg_struct_name_ + "_help";
  if (c_source_gen_class::has_details) {
    build_help_list(true, true, &line_index);
    array = arg_struct_name_ + "_detailed_help";
  } else if (c_source_gen_class::has_hidden) {
    build_help_list(true, false, &line_index);
    array = arg_struct_name_ + "_full_help";
  } else {
    build_help_list(false, false, &line_index);
  }
  std::vector<std::string> statements;
  init_args_info_gen_class line;
  line.help_strings = array;
  size_t i = 0;
  for (const auto &opt : argwright_options) {
    int index = line_index[i++];
    line.num = index < 0 ? "" : std::to_string(index);
    line.var_arg = *opt->var_name;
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
      help_pointers_.size() == argwright_options.size() ? help_pointers_ : help_pointer_statements();
  help_pointers_.clear();
  write_statements(out, indent, statements, 0, help_pointer_part);
  if (statements.size() <= help_pointer_part) return;
  const std::string indentation(indent, ' ');
  out << "{\n"
      << indentation << "  unsigned int part;\n"
      << indentation
      << "  for (part = 0; part < sizeof init_args_info_parts / sizeof *init_args_info_parts; ++part)\n"
      << indentation << "    init_args_info_parts[part] (args_info);\n"
      << indentation << "}\n";
}

void CmdlineParserCreator::generate_init_args_parts(std::ostream &out, unsigned) {
  const size_t count = argwright_options.size();
  if (count <= help_pointer_part) return;
  help_pointers_ = help_pointer_statements();
  const std::vector<std::string> &statements = help_pointers_;
  std::string parts;
  for (size_t from = help_pointer_part, part = 1; from < count; from += help_pointer_part, ++part) {
    const std::string name = "init_args_info_part_" + std::to_string(part);
    out << "static void\n" << name << " (struct " << arg_struct_name_ << " *args_info)\n{\n";
    {
      BlockWriter body(out, 2);
      write_statements(body.stream(), 2, statements, from, from + help_pointer_part);
    }
    out << "}\n\n";
    parts += (parts.empty() ? "" : ",\n  ") + name;
  }
  // Called through this table, the parts stay functions of their own: a compiler merges a
  // function it sees called once back into its caller.
  out << "static void (*const init_args_info_parts[]) (struct " << arg_struct_name_ << " *) = {\n  " << parts
      << "\n};\n\n";
}

void CmdlineParserCreator::generate_text_fields(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  for (const auto &opt : argwright_options) {
    if (opt->kind == ARG_NO || opt->kind == ARG_FLAG || opt->is_multiple) continue;
    out << indentation;
    if (opt->kind == ARG_STRING) out << "&fields_layout." << *opt->var_name << "_arg, ";
    out << "&fields_layout." << *opt->var_name << "_orig,\n";
  }
  out << indentation << "0\n";
}

void CmdlineParserCreator::generate_initialized_options(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  int option = 0, written = 0;
  out << indentation;
  for (const auto &opt : argwright_options) {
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
  const std::vector<DefaultSlot> slots = default_slots();
  auto table = [&](DefaultSlot::Table which, const char *declaration) {
    std::string rows;
    size_t i = 0;
    for (const auto &opt : argwright_options) {
      const DefaultSlot &slot = slots[i++];
      if (slot.table == which) rows += "  " + slot.value + ", /* " + comment_text(*opt->long_name) + " */\n";
    }
    if (rows.empty()) return;
    out << "\n" << declaration << " = {\n" << rows << "};\n";
  };
  table(DefaultSlot::integer, "static const long integer_defaults[]");
  if (c_source_gen_class::has_longlong_defaults) {
    out << "\n#if defined(HAVE_LONG_LONG) || defined(HAVE_LONG_LONG_INT)\n"
        << "typedef long long int longlong_default;\n#else\ntypedef long longlong_default;\n#endif\n";
    table(DefaultSlot::longlong, "static const longlong_default longlong_defaults[]");
  }
  table(DefaultSlot::floating, "static const double floating_defaults[]");
}
