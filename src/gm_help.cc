// Help, usage, purpose, description and version texts, and the help arrays.
#include <algorithm>
#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "globals.h"
#include "gm.h"
#include "gm_utils.h"
#include "print_help_string.h"

// Builds the help, usage and other descriptive texts as the content of C string literals, so a
// line break is the two characters backslash and n. build_help_list walks the options once and
// yields headings, option lines and extra texts as separate entries; option_help_line lays out a
// single option. The three print callbacks write these lists as arrays, and a smaller list refers
// to the entries of a larger one where one exists. That sharing depends on equal lines having
// identical text, hence one description column for all lists.
static std::string wrapped(unsigned from_column, unsigned extra_indent, const std::string &text) {
  std::string out;
  wrap_cstr(out, from_column, extra_indent, text);
  return out;
}

// An explicit type label wins over the general name of the kind; a kind without a name gives an
// empty text.
static std::string placeholder(const argwright_option &opt) {
  if (opt.type_label) return *opt.type_label;
  return arg_names[opt.kind] ? arg_names[opt.kind] : "";
}

static bool takes_argument(const argwright_option &opt) { return opt.kind != ARG_NO && opt.kind != ARG_FLAG; }

// The column where descriptions start: the widest option part, but at most 32.
static unsigned help_description_column() {
  // The 10 covers two leading spaces, four characters for the letter part (blank if there is no
  // letter), the two dashes and a gap of two. For --output=FILE that is 10 + 6 + 4 + 1 = 21.
  // Hidden options count as well, so the column does not change with the list being built.
  unsigned column = 0;
  for (const auto &opt : argwright_options) {
    unsigned width = 10 + static_cast<unsigned>(opt->long_name->size());
    if (takes_argument(*opt)) {
      width += static_cast<unsigned>(placeholder(*opt).size()) + 1;
      if (opt->arg_optional) width += 2;
    }
    if (width > column) column = width;
  }
  return column > 32 ? 32 : column;
}

// The description part of one help line: description, default and accepted values, marker.
static void generate_help_desc_print(std::string &out, unsigned desc_column, const std::string &description,
                                     const opt_text &default_text, const std::string &values,
                                     const std::string &marker) {
  std::string text = description;
  // The parentheses appear only when there is something to put in them. A description "Level" with
  // the default text `3' becomes "Level  (default=`3')".
  if (default_text || !values.empty()) {
    text += "  (";
    if (!values.empty()) {
      text += "possible values=" + values;
      if (default_text) text += " ";
    }
    if (default_text) text += "default=" + *default_text;
    text += ")";
  }
  if (!marker.empty()) text += " " + marker;
  wrap_cstr(out, desc_column, 2, text);
}

std::string CmdlineParserCreator::option_help_line(const argwright_option &opt, unsigned desc_column) {
  std::string line = "  ";
  if (opt.short_name) {
    line += '-';
    line += opt.short_name;
    line += ", ";
  } else {
    line += "    ";
  }
  line += "--" + *opt.long_name;
  if (takes_argument(opt)) {
    if (opt.arg_optional) line += "[";
    line += "=" + placeholder(opt);
    if (opt.arg_optional) line += "]";
  }

  opt_text default_text;
  // A flag shows on or off even when nobody set a default, an option with an argument shows its
  // default only if it has one, and an ARG_NO option shows none.
  if (takes_argument(opt) && opt.default_value)
    default_text = "`" + *opt.default_value + "'";
  else if (opt.kind == ARG_FLAG)
    default_text = opt.flag_default == 1 ? "on" : "off";

  // With a column of 21, the 19 characters of "  -o, --output=FILE" get two spaces. An option part
  // of 32 characters or more moves its description to a new line behind 32 spaces; the column is
  // then at its cap of 32, so both layouts line up.
  if (line.size() < 32 && line.size() < desc_column)
    line.append(desc_column - line.size(), ' ');
  else
    line += "\\n" + std::string(32, ' ');

  const std::string values = opt.accepted_values ? opt.accepted_values->toString(true) : "";
  const std::string marker = opt.is_required && !show_required_.empty() ? show_required_ : "";
  generate_help_desc_print(line, desc_column, *opt.description, default_text, values, marker);
  return line;
}

HelpList CmdlineParserCreator::build_help_list(bool show_hidden, bool show_details, std::vector<int> *line_index) {
  // strict_hidden_ overrides both arguments, so hidden options stay out even of the detailed list.
  // Otherwise asking for details also brings in the hidden options.
  if (strict_hidden_)
    show_hidden = false;
  else if (show_details)
    show_hidden = true;

  const unsigned desc_column = help_description_column();
  HelpList list;
  opt_text last_section, last_group, last_mode;
  bool option_line_before = false;
  if (line_index) line_index->clear();

  for (const auto &opt : argwright_options) {
    const bool shown = !opt->is_hidden || show_hidden;
    // A hidden option without texts opens no section: the heading waits for the next shown
    // option of the section. Group and mode headings stand where the option stands.
    if (opt->section_name && last_section != opt->section_name &&
        (shown || opt->leading_text || opt->trailing_text)) {
      // The blank line before a section depends on what this particular list has shown so far, so
      // the same heading can differ between two lists.
      list.push_back((option_line_before ? "\\n" : "") + wrapped(0, 0, *opt->section_name + ":"));
      if (opt->section_description) list.push_back("  " + wrapped(2, 0, *opt->section_description));
      last_section = opt->section_name;
    }
    // Only the previous group is remembered: options in groups A, B, A produce the heading of A
    // twice. Options of one group must therefore stand together to share a heading. A group name
    // also requires a group description, possibly empty, since it is dereferenced unchecked; modes
    // follow the same rules.
    if (opt->group_name && last_group != opt->group_name) {
      std::string heading = "\\n Group: " + *opt->group_name;
      if (!opt->group_description->empty()) heading += "\\n  " + wrapped(2, 0, *opt->group_description);
      list.push_back(heading);
      last_group = opt->group_name;
    }
    if (opt->mode_name && last_mode != opt->mode_name) {
      std::string heading = "\\n Mode: " + *opt->mode_name;
      if (!opt->mode_description->empty()) heading += "\\n  " + wrapped(2, 0, *opt->mode_description);
      list.push_back(heading);
      last_mode = opt->mode_name;
    }
    if (opt->leading_text) list.push_back(wrapped(0, 0, *opt->leading_text));
    if (shown) {
      // Taken after the headings and leading text were added and before the option line itself, so
      // it is the index that line is about to get.
      if (line_index) line_index->push_back(static_cast<int>(list.size()));
      list.push_back(option_help_line(*opt, desc_column));
      option_line_before = true;
    } else if (line_index) {
      // The placeholder keeps one entry per option, so the vector can be indexed by option
      // position.
      line_index->push_back(-1);
    }
    if (opt->details_text && show_details && shown) list.push_back("  " + wrapped(2, 0, *opt->details_text));
    if (opt->trailing_text) list.push_back(wrapped(0, 0, *opt->trailing_text));
  }
  return list;
}

HelpList CmdlineParserCreator::generate_help_option_list(bool show_hidden, bool show_details) {
  return build_help_list(show_hidden, show_details, nullptr);
}

// Appends one form with a leading space, so forms can follow the program name directly. An
// optional option with letter o and type FILE gives " [-oFILE|--output=FILE]"; a required one
// lacks the brackets.
static void generate_option_usage_string(const argwright_option &opt, std::string &out) {
  // Checked first because placeholder uses the kind as an index into arg_names.
  if (opt.kind < 0 || opt.kind >= ARG_KIND_COUNT) {
    std::fprintf(stderr, "argwright: bug found in %s:%d!!\n", "gm", 647);
    std::abort();
  }
  out += " ";
  if (!opt.is_required) out += "[";
  if (!takes_argument(opt)) {
    if (opt.short_name) out += std::string("-") + opt.short_name + "|";
    out += "--" + *opt.long_name;
  } else {
    if (opt.short_name) out += std::string("-") + opt.short_name + placeholder(opt) + "|";
    out += "--" + *opt.long_name + "=" + placeholder(opt);
  }
  if (!opt.is_required) out += "]";
}

// The usage forms of the options that pass the filter, required ones first.
template <typename Options, typename Filter>
static void append_usage_forms(const Options &options, Filter keep, std::string &line) {
  // Two passes rather than a sort keep the given order within the required and within the optional
  // options.
  for (const auto &opt : options)
    if (opt->is_required && keep(*opt)) generate_option_usage_string(*opt, line);
  for (const auto &opt : options)
    if (!opt->is_required && keep(*opt)) generate_option_usage_string(*opt, line);
}

std::string CmdlineParserCreator::generate_usage_string(bool) {
  // A usage text from the model replaces the whole generated usage, including the mode lines.
  if (argwright_usage) return wrapped(0, 0, *argwright_usage);

  std::string line = argwright_package.value_or("");
  // The long form spells out visible options that belong to no mode; those with a mode get lines
  // of their own below. The short form for a package prog with unnamed options FILES is "prog
  // [OPTIONS]... [FILES]...".
  if (long_help_)
    append_usage_forms(
        argwright_options, [](const argwright_option &o) { return !o.is_hidden && !o.mode_name; }, line);
  else
    line += " [OPTIONS]...";
  if (unamed_opts_) line += " [" + *unamed_opts_ + "]...";
  std::string usage = wrapped(7, 2, line);

  if (long_help_ && has_options_with_mode()) {
    for (const auto &mode : getModeOptMap()) {
      std::string mode_line = argwright_package.value_or("");
      append_usage_forms(
          mode.second, [](const argwright_option &o) { return !o.is_hidden; }, mode_line);
      // The prefix "  or : " is seven characters wide, which is the starting column passed to
      // wrapped.
      usage += "\\n  or : " + wrapped(7, 2, mode_line);
    }
  }
  return usage;
}

std::string CmdlineParserCreator::generate_purpose() {
  return argwright_purpose ? wrapped(0, 0, *argwright_purpose) : "";
}

std::string CmdlineParserCreator::generate_description() {
  return argwright_description ? wrapped(0, 0, *argwright_description) : "";
}

std::string CmdlineParserCreator::generate_versiontext() {
  return argwright_versiontext ? wrapped(0, 0, *argwright_versiontext) : "";
}

// ---------------------------------------------------------------------------------------
// The help arrays of the source file

void CmdlineParserCreator::generate_help_array(std::ostream &out, unsigned indent, const HelpList &list) {
  print_help_string_gen_class entry;
  for (const std::string &line : list) {
    entry.helpline = line;
    entry.generate_print_help_string(out, indent);
  }
}

// The small list is the large one without some lines, but not always in the same order nor
// in the same form: a hidden option writes its group heading where it stands and leaves its
// section heading to the next shown option, and a section heading opens with a line break
// only after an option line of its own list. Each line is therefore taken from the next equal
// line of the large list, else from any equal line, else written as a literal of its own.
void CmdlineParserCreator::generate_help_option_print_from_lists(std::ostream &out, unsigned indent,
                                                                 const HelpList &full, const HelpList &small,
                                                                 const std::string &target,
                                                                 const std::string &source) {
  print_help_string_gen_class entry;
  entry.shared = true;
  entry.target = target;
  entry.full_array = source;
  // Searching onward from the last match pairs repeated lines in order. For the large list A, X, B
  // and the small list A, B, the indexes are 0 and 2. A line found only by the second search, from
  // the start, leaves this position where it was.
  size_t next = 0;
  for (size_t j = 0; j < small.size(); ++j) {
    auto equal = std::find(full.begin() + static_cast<std::ptrdiff_t>(next), full.end(), small[j]);
    if (equal != full.end())
      next = static_cast<size_t>(equal - full.begin()) + 1;
    else
      equal = std::find(full.begin(), full.end(), small[j]);
    entry.own_line = equal == full.end();
    entry.full_index = entry.own_line ? "" : std::to_string(equal - full.begin());
    entry.helpline = small[j];
    entry.target_index = std::to_string(j);
    entry.generate_print_help_string(out, indent);
  }
  // The last loop step may have left own_line set, so it is cleared before the closing entry. That
  // entry takes the index after the last line, which is why the size is one more than the number
  // of lines: 6 for 5 lines.
  entry.own_line = false;
  entry.last = true;
  entry.target_index = std::to_string(small.size());
  entry.generate_print_help_string(out, indent);
  help_list_size = std::to_string(small.size() + 1);
}

void CmdlineParserCreator::generate_detailed_help_option_print(std::ostream &out, unsigned indent) {
  generate_help_array(out, indent, generate_help_option_list(true, true));
}

void CmdlineParserCreator::generate_full_help_option_print(std::ostream &out, unsigned indent) {
  // With details, the entries refer by index to the detailed array, so the list passed as the
  // large one must be built with the same arguments as in generate_detailed_help_option_print.
  const HelpList full = generate_help_option_list(true, false);
  if (c_source_gen_class::has_details)
    generate_help_option_print_from_lists(out, indent, generate_help_option_list(true, true), full,
                                          arg_struct_name_ + "_full_help", arg_struct_name_ + "_detailed_help");
  else
    generate_help_array(out, indent, full);
}

// Borrows from the largest array there is: the detailed one, else the full one when options are
// hidden, else it writes its own literals. The array name and the list arguments in each branch
// belong together, since the indexes are computed from that list.
void CmdlineParserCreator::generate_help_option_print(std::ostream &out, unsigned indent) {
  const HelpList plain = generate_help_option_list(false, false);
  if (c_source_gen_class::has_details)
    generate_help_option_print_from_lists(out, indent, generate_help_option_list(true, true), plain,
                                          arg_struct_name_ + "_help", arg_struct_name_ + "_detailed_help");
  else if (c_source_gen_class::has_hidden)
    generate_help_option_print_from_lists(out, indent, generate_help_option_list(true, false), plain,
                                          arg_struct_name_ + "_help", arg_struct_name_ + "_full_help");
  else
    generate_help_array(out, indent, plain);
}
