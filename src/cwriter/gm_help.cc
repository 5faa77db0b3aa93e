// The C writer of the help document: help, usage, purpose, description and version texts
// as C string-literal content, and the help arrays.
#include <algorithm>

#include "gm.h"
#include "help_doc.h"
#include "print_help_string.h"

const HelpDocument &CmdlineParserCreator::help_document() {
  if (!help_document_) {
    HelpSettings settings;
    settings.strict_hidden = settings_.strict_hidden;
    settings.long_help = settings_.long_help;
    settings.unnamed_options = settings_.unamed_opts;
    settings.required_marker = settings_.show_required;
    help_document_.emplace(view_, settings);
  }
  return *help_document_;
}

HelpList CmdlineParserCreator::build_help_list(bool show_hidden, bool show_details, std::vector<int> *line_index) {
  const HelpVariant variant = HelpDocument::variant(show_hidden, show_details);
  if (line_index) *line_index = help_document().option_lines(variant);
  HelpList list;
  for (const HelpEntry &entry : help_document().entries())
    if (entry.variants & variant) list.push_back(c_help_literal(entry.text));
  return list;
}

HelpList CmdlineParserCreator::generate_help_option_list(bool show_hidden, bool show_details) {
  return build_help_list(show_hidden, show_details, nullptr);
}

const HelpList &CmdlineParserCreator::help_list(bool show_hidden, bool show_details) {
  std::optional<HelpList> &list = help_lists_[show_details ? 2 : show_hidden ? 1 : 0];
  if (!list) list = build_help_list(show_hidden, show_details, nullptr);
  return *list;
}

std::string CmdlineParserCreator::generate_usage_string(bool) { return c_help_literal(help_document().usage()); }

std::string CmdlineParserCreator::generate_purpose() { return c_help_literal(help_document().purpose()); }

std::string CmdlineParserCreator::generate_description() { return c_help_literal(help_document().description()); }

std::string CmdlineParserCreator::generate_versiontext() { return c_help_literal(help_document().versiontext()); }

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
  entry.own_line = false;
  entry.last = true;
  entry.target_index = std::to_string(small.size());
  entry.generate_print_help_string(out, indent);
}

void CmdlineParserCreator::generate_detailed_help_option_print(std::ostream &out, unsigned indent) {
  generate_help_array(out, indent, help_list(true, true));
}

void CmdlineParserCreator::generate_full_help_option_print(std::ostream &out, unsigned indent) {
  const HelpList &full = help_list(true, false);
  if (c_source_gen_class::has_details)
    generate_help_option_print_from_lists(out, indent, help_list(true, true), full,
                                          settings_.arg_struct_name + "_full_help", settings_.arg_struct_name + "_detailed_help");
  else
    generate_help_array(out, indent, full);
}

void CmdlineParserCreator::generate_help_option_print(std::ostream &out, unsigned indent) {
  const HelpList &plain = help_list(false, false);
  if (c_source_gen_class::has_details)
    generate_help_option_print_from_lists(out, indent, help_list(true, true), plain,
                                          settings_.arg_struct_name + "_help", settings_.arg_struct_name + "_detailed_help");
  else if (c_source_gen_class::has_hidden)
    generate_help_option_print_from_lists(out, indent, help_list(true, false), plain,
                                          settings_.arg_struct_name + "_help", settings_.arg_struct_name + "_full_help");
  else
    generate_help_array(out, indent, plain);
}
