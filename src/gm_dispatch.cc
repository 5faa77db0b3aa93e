// The source file's option dispatch: long-option rows, the short-option string and the switch branches.
#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "generic_option.h"
#include "globals.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_utils.h"
#include "handle_help.h"
#include "handle_version.h"

void CmdlineParserCreator::generate_long_option_struct(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  for (const auto &opt : argwright_options) {
    int mode = opt->kind == ARG_NO || opt->kind == ARG_FLAG ? 0 : opt->arg_optional ? 2 : 1;
    out << indentation << "{ \"" << *opt->long_name << "\",\t" << mode << ", NULL, ";
    if (opt->short_name)
      out << "'" << opt->short_name << "'";
    else
      out << "0";
    out << " },\n";
  }
}

std::string CmdlineParserCreator::generate_getopt_string() {
  std::string text;
  for (const auto &opt : argwright_options) {
    if (!opt->short_name) continue;
    text += opt->short_name;
    if (opt->kind != ARG_NO && opt->kind != ARG_FLAG) {
      text += ':';
      if (opt->arg_optional) text += ':';
    }
  }
  return text;
}

std::string CmdlineParserCreator::help_list_free_text() {
  std::ostringstream text;
  generate_list_free(text, 0);
  return text.str();
}

// The comment of a help option's branch: the description of the automatic option.
static const char *help_option_comment(const std::string &name) {
  return name == "full-help"       ? "Print help, including hidden options, and exit"
         : name == "detailed-help" ? "Print help, including all details and hidden options, and exit"
                                   : "Print help and exit";
}

void CmdlineParserCreator::handle_options(std::ostream &out, unsigned indent, bool has_short) {
  const std::string indentation(indent, ' ');
  handle_question_mark = true;
  bool wrote_generic = false;
  generic_option_gen_class branch;
  // A single option that resets its group with override also drops what the group's multiple
  // options collected earlier in this parse (it is not in the structure yet).
  std::map<std::string, std::string> group_list_reset;
  for (const auto &opt : argwright_options) {
    if (!opt->group_name || !opt->is_multiple) continue;
    std::string &text = group_list_reset[*opt->group_name];
    const std::string &var = *opt->var_name;
    if (opt->kind != ARG_NO)
      text +=
          "free_list (" + var + "_list, " + (opt->kind == ARG_STRING ? "1" : "0") + " );\n" + var + "_list = 0;\n";
    text += "local_args_info." + var + "_given = 0;\n";
  }
  for (const auto &opt : argwright_options) {
    if (opt->short_name == '?') handle_question_mark = false;
    if (has_short != (opt->short_name != 0)) continue;
    if (has_short || !wrote_generic) out << indentation;

    const std::string &name = *opt->long_name;
    const bool is_help = !no_help_ && (name == "help" || name == "full-help" || name == "detailed-help");
    const bool is_version = !no_version_ && name == "version";
    if (is_help && !no_handle_help_) {
      // The automatic help has the letter h or none; an option of the description named
      // full-help or detailed-help may have any letter, and gets its own case label.
      handle_help_gen_class help;
      help.parser_name = parser_name_;
      help.long_option = name;
      help.full_help = name == "full-help";
      help.detailed_help = name == "detailed-help";
      help.short_opt = opt->short_name != 0;
      help.letter = std::string(1, opt->short_name);
      help.comment = help_option_comment(name);
      help.generate_handle_help(out, indent);
      out << "\n\n";
      continue;
    }
    if (is_version && !no_handle_version_) {
      handle_version_gen_class version;
      version.parser_name = parser_name_;
      version.short_opt = opt->short_name == 'V';
      version.generate_handle_version(out, indent);
      out << "\n\n";
      continue;
    }

    branch.arg_type = arg_type_constants[opt->kind];
    branch.default_value = opt->default_value ? "\"" + *opt->default_value + "\"" : "0";
    branch.final_instructions = "";
    branch.gen_else = !has_short && wrote_generic ? "else " : "";
    branch.group_var_name = opt->group_name  ? group_identifier(*opt->group_name)
                            : opt->mode_name ? group_identifier(*opt->mode_name)
                                             : "";
    branch.has_short_option = has_short;
    branch.long_option = name;
    branch.multiple = opt->is_multiple;
    branch.option_comment = comment_text(*opt->description);
    branch.option_has_group = opt->group_name.has_value();
    branch.option_has_mode = opt->mode_name.has_value();
    branch.option_has_type = opt->kind != ARG_NO;
    branch.option_var_name = *opt->var_name;
    branch.possible_values = opt->accepted_values ? parser_name_ + "_" + *opt->var_name + "_values" : "0";
    branch.short_option = opt->short_name ? std::string(1, opt->short_name) : "-";
    branch.structure = opt->is_multiple ? *opt->var_name + "_list" : "args_info";
    branch.group_list_reset = opt->group_name && !opt->is_multiple ? group_list_reset[*opt->group_name] : "";
    if (is_help || is_version) {
      // Returning early: the temporary lists of multiple options are freed first.
      branch.final_instructions = help_list_free_text() + parser_name_ + "_free (&local_args_info);\nreturn 0;";
      branch.option_comment = is_version ? "Print version and exit" : help_option_comment(name);
    }
    branch.generate_generic_option(out, indent);
    if (has_short) out << "\n";
    wrote_generic = true;
  }
  if (!has_short && wrote_generic) {
    generateBreak(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_handle_option(std::ostream &out, unsigned indent) {
  handle_options(out, indent, true);
}

void CmdlineParserCreator::generate_handle_no_short_option(std::ostream &out, unsigned indent) {
  handle_options(out, indent, false);
}
