// The source file's multiple options: temporary lists, filling the arrays, counters.
#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "free_list.h"
#include "globals.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_utils.h"
#include "multiple_fill_array.h"
#include "multiple_opt_list.h"
#include "update_given.h"

void CmdlineParserCreator::generate_list_def(std::ostream &out, unsigned indent) {
  multiple_opt_list_gen_class list;
  for (const auto &opt : argwright_options) {
    if (!opt->is_multiple || opt->kind == ARG_NO) continue;
    out << std::string(indent, ' ');
    list.arg_name = *opt->var_name;
    list.generate_multiple_opt_list(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_multiple_fill_array(std::ostream &out, unsigned indent) {
  multiple_fill_array_gen_class fill;
  for (const auto &opt : argwright_options) {
    if (!opt->is_multiple || opt->kind == ARG_NO) continue;
    out << std::string(indent, ' ');
    fill.option_var_name = *opt->var_name;
    fill.arg_type = arg_type_constants[opt->kind];
    fill.type = arg_types_names[opt->kind];
    fill.has_default = opt->default_value.has_value();
    fill.default_value = "0";
    if (opt->default_value) {
      if (opt->kind == ARG_STRING)
        fill.default_value = "\"" + *opt->default_value + "\"";
      else
        fill.default_value = default_value_expression(*opt, parser_name_);
    }
    fill.generate_multiple_fill_array(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_update_multiple_given(std::ostream &out, unsigned indent) {
  if (!has_multiple_options()) return;
  BlockWriter block(out, indent);
  block.stream() << "\n" << std::string(indent, ' ');
  update_given_gen_class update;
  for (const auto &opt : argwright_options) {
    if (!opt->is_multiple) continue;
    update.option_var_name = *opt->var_name;
    update.generate_update_given(block.stream(), indent);
  }
}

void CmdlineParserCreator::generate_list_free(std::ostream &out, unsigned indent) {
  if (!has_multiple_options()) return;
  BlockWriter block(out, indent);
  free_list_gen_class statement;
  for (const auto &opt : argwright_options) {
    if (!opt->is_multiple || opt->kind == ARG_NO) continue;
    statement.list_name = *opt->var_name;
    statement.string_list = opt->kind == ARG_STRING;
    statement.generate_free_list(block.stream(), indent);
  }
}
