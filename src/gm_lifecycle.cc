// The source file's structure lifecycle: counter resets, initial values, help pointers, freeing, group resets.
#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "clear_arg.h"
#include "clear_given.h"
#include "free_multiple.h"
#include "free_string.h"
#include "globals.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_utils.h"
#include "init_args_info.h"
#include "reset_group.h"

void CmdlineParserCreator::generate_given_init(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  clear_given_gen_class line;
  line.arg_struct = "args_info";
  for (const auto &opt : argwright_options) {
    out << indentation;
    line.var_arg = *opt->var_name;
    line.group = opt->is_multiple && opt->group_name;
    line.generate_clear_given(out, 0);
  }
  generate_counter_init(argwright_groups, out, indent);
  generate_counter_init(argwright_modes, out, indent);
}

template <typename Map>
static void write_counter_init(const Map &map, const char *kind, std::ostream &out, unsigned indent) {
  for (const auto &entry : map)
    out << std::string(indent, ' ') << "args_info->" << group_identifier(entry.first) << "_" << kind
        << "_counter = 0 ;\n";
}

void CmdlineParserCreator::generate_counter_init(const std::map<std::string, Group> &groups, std::ostream &out,
                                                 unsigned indent) {
  write_counter_init(groups, "group", out, indent);
}

void CmdlineParserCreator::generate_counter_init(const std::map<std::string, Mode> &modes, std::ostream &out,
                                                 unsigned indent) {
  write_counter_init(modes, "mode", out, indent);
}

void CmdlineParserCreator::generate_clear_arg(std::ostream &out, unsigned indent) {
  clear_arg_gen_class line;
  for (const auto &opt : argwright_options) {
    if (opt->kind == ARG_NO) continue;
    line.name = *opt->var_name;
    line.suffix = "arg";
    line.value = "NULL";
    line.has_orig = opt->kind != ARG_FLAG;
    line.has_arg = false;
    if (opt->is_multiple) {
      line.has_arg = true;
    } else if (opt->kind == ARG_FLAG) {
      line.has_arg = true;
      line.suffix = "flag";
      line.value = opt->flag_default == 1 ? "1" : "0";
    } else if (opt->kind == ARG_STRING || opt->kind == ARG_ENUM) {
      line.has_arg = true;
      if (opt->default_value)
        line.value = default_value_expression(*opt, parser_name_);
      else if (opt->kind == ARG_ENUM)
        line.value = *opt->var_name + "__NULL";
    } else if (opt->default_value) {
      line.has_arg = true;
      line.value = default_value_expression(*opt, parser_name_);
    }
    line.generate_clear_arg(out, indent);
  }
}

void CmdlineParserCreator::generate_init_args_info(std::ostream &out, unsigned indent) {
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
    line.generate_init_args_info(out, indent);
  }
}

void CmdlineParserCreator::free_option(const argwright_option &opt, std::ostream &out, unsigned indent) {
  if (opt.kind == ARG_NO || opt.kind == ARG_FLAG) return;
  if (opt.is_multiple) {
    free_multiple_gen_class statement;
    statement.structure = "args_info";
    statement.opt_var = *opt.var_name;
    statement.has_string_type = opt.kind == ARG_STRING;
    statement.generate_free_multiple(out, indent);
  } else {
    free_string_gen_class statement;
    statement.structure = "args_info";
    statement.opt_var = *opt.var_name;
    statement.has_string_type = opt.kind == ARG_STRING;
    statement.generate_free_string(out, indent);
  }
}

void CmdlineParserCreator::generate_free(std::ostream &out, unsigned indent) {
  BlockWriter block(out, indent);
  for (const auto &opt : argwright_options) free_option(*opt, block.stream(), indent);
}

void CmdlineParserCreator::generate_reset_groups(std::ostream &out, unsigned) {
  for (const auto &group : argwright_groups) {
    std::ostringstream body;
    clear_given_gen_class line;
    line.arg_struct = "args_info";
    bool any = false;
    for (const auto &opt : argwright_options) {
      if (opt->group_name != group.first) continue;
      any = true;
      // The arrays are freed while their counter still says how many elements they hold.
      free_option(*opt, body, 0);
      line.var_arg = *opt->var_name;
      line.group = opt->is_multiple;
      line.generate_clear_given(body, 0);
    }
    if (!any) continue;
    reset_group_gen_class reset;
    reset.args_info = arg_struct_name_;
    reset.name = group_identifier(group.first);
    reset.body = body.str();
    reset.generate_reset_group(out, 0);
  }
}
