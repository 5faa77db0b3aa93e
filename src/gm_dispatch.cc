// The source file's option dispatch: long-option rows, the short-option string, the option
// table that the parse loops over and the cases of the options the parser handles itself.
#include <map>
#include <sstream>

#include "argsdef.h"
#include "bug.h"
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

const char *CmdlineParserCreator::option_action(const argwright_option &opt) const {
  const std::string &name = *opt.long_name;
  const bool is_help = !no_help_ && (name == "help" || name == "full-help" || name == "detailed-help");
  const bool is_version = !no_version_ && name == "version";
  if (is_help && !no_handle_help_)
    return name == "full-help"       ? "ACTION_FULL_HELP"
           : name == "detailed-help" ? "ACTION_DETAILED_HELP"
                                     : "ACTION_HELP";
  if (is_version && !no_handle_version_) return "ACTION_VERSION";
  // Left to the program, they end the parse at once.
  if (is_help || is_version) return "ACTION_STORE_AND_RETURN";
  return "ACTION_STORE";
}

// The comment of a help option's case: the description of the automatic option.
static const char *help_option_comment(const std::string &name) {
  return name == "full-help"       ? "Print help, including hidden options, and exit"
         : name == "detailed-help" ? "Print help, including all details and hidden options, and exit"
                                   : "Print help and exit";
}

void CmdlineParserCreator::generate_handle_option(std::ostream &out, unsigned indent) {
  BlockWriter block(out, indent);
  for (const auto &opt : argwright_options) {
    const std::string action = option_action(*opt);
    if (action == "ACTION_VERSION") {
      handle_version_gen_class version;
      version.parser_name = parser_name_;
      version.generate_handle_version(block.stream(), indent);
      block.stream() << "\n" << std::string(indent, ' ');
    } else if (action == "ACTION_HELP" || action == "ACTION_FULL_HELP" || action == "ACTION_DETAILED_HELP") {
      handle_help_gen_class help;
      help.parser_name = parser_name_;
      help.full_help = action == "ACTION_FULL_HELP";
      help.detailed_help = action == "ACTION_DETAILED_HELP";
      help.comment = help_option_comment(*opt->long_name);
      help.generate_handle_help(block.stream(), indent);
      block.stream() << "\n" << std::string(indent, ' ');
    }
  }
}

void CmdlineParserCreator::generate_option_descriptors(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  // Groups in name order, modes with options in name order, options in list order.
  std::map<std::string, int> group_index, mode_index, option_index;
  for (const auto &group : argwright_groups)
    group_index.emplace(group.first, static_cast<int>(group_index.size()));
  for (const auto &opt : argwright_options)
    if (opt->mode_name) mode_index.emplace(*opt->mode_name, 0);
  int next = 0;
  for (auto &mode : mode_index) mode.second = next++;
  for (const auto &opt : argwright_options)
    option_index.emplace(*opt->long_name, static_cast<int>(option_index.size()));
  const std::vector<DefaultSlot> defaults = default_slots();

  // Each row is made as one text: a stream takes long over many small pieces.
  int multiple = 0;
  size_t i = 0;
  std::string row;
  for (const auto &opt : argwright_options) {
    const argwright_option &o = *opt;
    const std::string &var = *o.var_name;
    const bool checked = o.is_required || o.is_multiple || o.depends_on;
    auto field = [&](bool present, const char *suffix) {
      if (present)
        row.append("&fields_layout.").append(var).append(suffix);
      else
        row += '0';
    };
    auto number = [&](int n) { row.append(std::to_string(n)).append(", "); };
    row.assign(indentation).append("{ \"").append(*o.long_name).append("\", ");
    row.append(checked ? "\"" + option_description_text(o) + "\"" : "0").append(", ");
    row.append(o.accepted_values ? parser_name_ + "_" + var + "_values" : "0").append(", ");
    row.append(o.default_value ? "\"" + *o.default_value + "\"" : "0")
        .append(",\n")
        .append(indentation)
        .append("  ");
    field(o.kind != ARG_NO, o.kind == ARG_FLAG ? "_flag" : "_arg");
    row += ", ";
    field(o.kind != ARG_NO && o.kind != ARG_FLAG, "_orig");
    row += ", ";
    field(true, "_given");
    row.append(",\n").append(indentation).append("  ");
    number(defaults[i].index);
    number(o.group_name ? group_index.at(*o.group_name) : -1);
    number(o.mode_name ? mode_index.at(*o.mode_name) : -1);
    number(o.is_multiple ? multiple++ : -1);
    if (o.depends_on) {
      auto target = option_index.find(*o.depends_on);
      if (target == option_index.end()) ARGWRIGHT_BUG();
      number(target->second);
    } else {
      number(-1);
    }
    row.append("'").append(1, o.short_name ? o.short_name : '-').append("', ").append(arg_type_constants[o.kind]);
    row.append(", ").append(option_action(o)).append(", ").append(option_init_code(o)).append(", ");
    row.append(option_storage_code(o)).append(o.is_required ? ", 1 },\n" : ", 0 },\n");
    out << row;
    ++i;
  }
}

void CmdlineParserCreator::generate_letter_options(std::ostream &out, unsigned indent) {
  int letter_option[256];
  for (int &option : letter_option) option = -1;
  int i = 0;
  for (const auto &opt : argwright_options) {
    if (opt->short_name) letter_option[static_cast<unsigned char>(opt->short_name)] = i;
    ++i;
  }
  const std::string indentation(indent, ' ');
  for (int c = 0; c < 256; c += 16) {
    out << indentation;
    for (int k = c; k < c + 16; ++k) out << letter_option[k] << (k < 255 ? "," : "") << (k % 16 < 15 ? " " : "");
    out << "\n";
  }
}
