// The source file's option dispatch: long-option rows, the short-option string, the option
// table that the parse loops over and the cases of the options the parser handles itself.
#include <algorithm>
#include <utility>
#include <vector>

#include "argsdef.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_repetition.h"
#include "skel.h"
#include "handle_help.h"
#include "handle_version.h"

// Writes the tables and code by which the generated parser finds and handles an option:
// long-option rows, the short-option string, help and version cases, descriptors and lookup
// tables. An option's position in options_ ties these together: descriptors pair options_[i] with
// names_[i], so names_ must be filled in the same order beforehand, and the letter table stores
// that position. The lookup by long name has two halves, a sorted list of rows and the start of
// each first character in it. Both come from rows_by_name, so their positions agree.
void CmdlineParserCreator::generate_long_option_struct(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  for (const argwright_option *opt : options_) {
    int mode = opt->kind == ARG_NO || opt->kind == ARG_FLAG ? 0 : opt->arg_optional ? 2 : 1;
    out << indentation << "{ \"" << *opt->long_name << "\",\t" << mode << ", NULL, ";
    if (opt->short_name)
      out << "'" << opt->short_name << "'";
    else
      out << "0";
    out << " },\n";
  }
  generate_negated_option_rows(out, indentation);
}

// A letter alone takes no argument, one colon demands an argument and two make it optional, as
// getopt reads them: a flag v, a valued o and an optional-valued c give "vo:c::". Options without
// a letter are left out.
std::string CmdlineParserCreator::generate_getopt_string() {
  std::string text;
  for (const argwright_option *opt : options_) {
    if (!opt->short_name) continue;
    text += opt->short_name;
    if (opt->kind != ARG_NO && opt->kind != ARG_FLAG) {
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

// Only options whose action is version or help produce code here; the loop passes over the others.
// The action selects the kind of help, while the long name selects only the comment text.
void CmdlineParserCreator::generate_handle_option(std::ostream &out, unsigned indent) {
  skel_block block(out, indent);
  for (size_t i = 0; i < options_.size(); ++i) {
    const std::string action = names_[i].action;
    if (action == "ACTION_VERSION") {
      handle_version_gen_class version;
      version.parser_name = parser_name_;
      version.generate_handle_version(block.stream(), indent);
    } else if (action == "ACTION_HELP" || action == "ACTION_FULL_HELP" || action == "ACTION_DETAILED_HELP") {
      handle_help_gen_class help;
      help.parser_name = parser_name_;
      help.full_help = action == "ACTION_FULL_HELP";
      help.detailed_help = action == "ACTION_DETAILED_HELP";
      help.comment = help_option_comment(*options_[i]->long_name);
      help.generate_handle_help(block.stream(), indent);
    }
  }
}

void CmdlineParserCreator::generate_option_descriptors(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  // Each row is made as one text: a stream takes long over many small pieces.
  std::string row;
  for (size_t i = 0; i < options_.size(); ++i) {
    const argwright_option &o = *options_[i];
    const OptionNames &n = names_[i];
    // Only these options get their described name in the row; the others carry NULL there.
    const bool checked = o.is_required || o.is_multiple || o.depends_on;
    auto field = [&](bool present, const std::string &name) {
      if (present)
        row.append("&fields_layout.").append(name);
      else
        row += "NULL";
    };
    auto number = [&](int k) { row.append(std::to_string(k)).append(", "); };
    row.assign(indentation).append("{ \"").append(*o.long_name).append("\", ");
    row.append(checked ? "\"" + n.described + "\"" : "NULL").append(", ");
    row.append(o.accepted_values ? n.values : "NULL").append(", ");
    // The default goes between the quotes unchanged, so it must already be valid C string-literal
    // content.
    row.append(o.default_value ? "\"" + *o.default_value + "\"" : "NULL")
        .append(",\n")
        .append(indentation)
        .append("  ");
    // A flag has a value field but no field for the original argument text; an ARG_NO option has
    // neither, and both places become NULL.
    field(o.kind != ARG_NO, n.value_field);
    row += ", ";
    field(o.kind != ARG_NO && o.kind != ARG_FLAG, n.orig);
    row += ", ";
    field(true, n.given);
    row.append(",\n").append(indentation).append("  ");
    // The row is a positional initializer, so the order of these numbers has to follow the member
    // order of the descriptor struct.
    number(n.default_slot.index);
    number(n.group_index);
    number(n.mode_index);
    number(n.multiple_index);
    number(n.depends_index);
    // A dash stands for a missing letter, which keeps the character constant well formed.
    row.append("'").append(1, o.short_name ? o.short_name : '-').append("', ").append(arg_type_constants[o.kind]);
    row.append(", ").append(n.action).append(", ").append(option_init_code(o)).append(", ");
    row.append(option_storage_code(o)).append(o.is_required ? ", 1 },\n" : ", 0 },\n");
    out << row;
  }
}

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
  // The sort must be stable: equal names then stay in row order, and unique keeps the first of
  // them. An unstable sort could leave a later duplicate in front.
  std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  rows.erase(std::unique(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
             rows.end());
  return rows;
}

void CmdlineParserCreator::generate_options_by_name(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  int written = 0;
  out << indentation;
  for (const auto &row : rows_by_name(options_)) {
    out << row.second << ",";
    out << (++written % 16 == 0 ? "\n" + indentation : " ");
  }
  out << "-1\n";
}

// Entry c is the position in the sorted name list where names starting with character c begin, and
// entry c + 1 is where they end. With "all", "help" and "host", the entry for 'h' is 1 and the one
// for 'i' is 3, so positions 1 and 2 hold the h names.
void CmdlineParserCreator::generate_named_from(std::ostream &out, unsigned indent) {
  int from[129] = {0};
  // Each name is counted one place above its first character, so that the running sum counts the
  // names before a character. rows_by_name admits nothing above 127, which keeps the index within
  // 128.
  for (const auto &row : rows_by_name(options_)) ++from[static_cast<unsigned char>(row.first[0]) + 1];
  for (int c = 1; c <= 128; ++c) from[c] += from[c - 1];
  const std::string indentation(indent, ' ');
  for (int c = 0; c <= 128; c += 16) {
    out << indentation;
    for (int k = c; k < c + 16 && k <= 128; ++k) out << from[k] << (k < 128 ? "," : "") << (k % 16 < 15 && k < 128 ? " " : "");
    out << "\n";
  }
}

// Maps each of the 256 byte values to an option position, or -1 if no option has that letter. If
// the third option has the letter o, entry 111 is 2. When two options share a letter, the later
// one wins.
void CmdlineParserCreator::generate_letter_options(std::ostream &out, unsigned indent) {
  int letter_option[256];
  for (int &option : letter_option) option = -1;
  int i = 0;
  for (const argwright_option *opt : options_) {
    // Without the cast, a letter above 127 would be a negative index where char is signed.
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
