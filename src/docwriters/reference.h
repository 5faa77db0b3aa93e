// The option reference that the man page and the Markdown writer render: the help document's
// detailed variant (every heading, text, option and details text, in its order), with the
// hidden options taken out into a part of their own and headings left out that would head
// nothing.
#ifndef ARGWRIGHT_DOC_REFERENCE_H
#define ARGWRIGHT_DOC_REFERENCE_H

#include <string>
#include <vector>

#include "doc_program.h"

struct ReferenceOption {
  const HelpEntry *line = nullptr;   // the option line: its parts and option
  std::vector<std::string> details;  // the details texts, printed and unwrapped
};

struct ReferenceItem {
  enum Kind { heading, text, option_entry } kind = text;
  HelpEntryKind heading_kind = HelpEntryKind::section_heading;  // section, group or mode heading
  bool in_section = false;                                      // a group or mode heading under a section heading
  std::string name;                                             // a heading's section, group or mode name
  std::string body;                                             // a heading's description, or the free text
  ReferenceOption option;
};

struct Reference {
  std::vector<ReferenceItem> items;     // in the order of the help
  std::vector<ReferenceOption> hidden;  // the hidden options, unless strict_hidden leaves them out
};

Reference build_reference(const DocProgram &program);

// The parenthesised part of an option's description: "possible values: a, b; default: x",
// with each value and the default, as the program takes them, given to the render function;
// empty when it has neither.
template <typename Render>
std::string values_and_default(const argwright_option &opt, Render render) {
  std::string out;
  const std::vector<std::string> values = program_values(opt);
  if (!values.empty()) {
    out += "possible values: ";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + render(values[i]);
  }
  if (const opt_text def = program_default(opt)) out += (out.empty() ? "" : "; ") + ("default: " + render(*def));
  return out;
}

#endif
