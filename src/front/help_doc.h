// The help document: everything a program's help shows, built once from the finished model
// and laid out by the wrap rules, for every writer to render in its own form (the C writer
// into the help arrays of the generated source, the showing options onto standard output,
// other writers as roff or Markdown).
//
// The help has three variants: the plain help leaves out hidden options and details, the full
// help shows hidden options, the detailed help hidden options and details. With strict_hidden
// no variant shows hidden options (the full help is then the plain one). The document is one
// list of entries; each entry says which variants hold it, and a variant's help is its
// entries in document order. The entries point at the model's records (HelpEntry::option), so
// a document lives no longer than the model it was built from.
//
// Texts. The texts of a description are C string-literal content: the description language
// keeps every backslash sequence as written, for the C writer, which copies them into
// literals. The document holds every text as the help prints it: with real
// line breaks, the escaped double quote (backslash, quote) as a quote, and backslash-n as a
// line break; every other backslash sequence stays as written. The C form of a text is that
// text with each line break written as backslash-n and each double quote as backslash-quote
// (c_help_literal), which gives back the literal content exactly: such content never holds a
// line break or a double quote without its backslash.
//
// Wrapping counts columns in the C-literal form of the texts, as the generated help always
// has: an escape pair (backslash-quote, backslash-n written with two backslashes) counts two
// columns, so a line holding escaped quotes breaks earlier than its printed width alone would
// ask. The breaks are thus byte for byte those of the help arrays the C writer has always
// written.
#ifndef ARGWRIGHT_HELP_DOC_H
#define ARGWRIGHT_HELP_DOC_H

#include <string>
#include <vector>

#include "awds.h"
#include "model_view.h"

// The variants, as bits of an entry's membership.
enum HelpVariant : unsigned { HELP_PLAIN = 1, HELP_FULL = 2, HELP_DETAILED = 4 };

// The tool's settings that shape the help: those that complete the model (among them
// strict_hidden: no help shows hidden options), and the help's own. The texts are in the form
// of the description's texts (C string-literal content), as the model holds its own.
struct HelpSettings : CompletionSettings {
  bool long_help = false;       // the usage line lists the options instead of "[OPTIONS]..."
  opt_text unnamed_options;     // the usage placeholder of arguments that are no options; absent: none taken
  opt_text required_marker;     // put after the description of a required option; absent or empty: none
  bool negatable_flags = false;  // --negatable-flags: every flag is negatable
  bool last_wins = false;        // --last-wins: every option of one value is last-one-wins
  bool command_optional = false;  // --command-optional: a program built around commands may run without one
};

enum class HelpEntryKind {
  section_heading,      // the section name and ":"
  section_description,  // the section's description, indented by two blanks
  group_heading,        // " Group: " and the name, then the description on its own line
  mode_heading,         // " Mode: " likewise
  leading_text,         // free text before an option
  option_line,          // the option, its placeholder and its description
  details,              // the option's details text, indented by two blanks
  trailing_text,        // free text after an option
};

// The parts of an option line, unwrapped, each as printed.
struct HelpOptionParts {
  char letter = 0;  // the short option; 0: none
  std::string long_name;
  std::string placeholder;    // the argument's placeholder; empty: the option takes none
  bool arg_optional = false;  // the argument may be left out: "[=PLACEHOLDER]"
  bool negatable = false;     // a flag that --no-NAME sets off: "--[no-]NAME"
  std::string description;
  opt_text default_text;        // the text after "default=": "`value'", or "on"/"off" for a flag
  std::string possible_values;  // the accepted values, each between double quotes, ", " between them
  std::string required_marker;  // the marker of a required option; empty: none
  std::string env_name;         // the environment variable that gives a value; empty: none
};

struct HelpEntry {
  HelpEntryKind kind = HelpEntryKind::option_line;
  unsigned variants = 0;  // the variants that hold it (HelpVariant bits)
  // The entry as printed: wrapped, one or more lines separated by line breaks, no final one. A
  // heading that follows an option line of its own variant starts with a line break.
  std::string text;
  const argwright_option *option = nullptr;  // the option it comes with (headings: the first of theirs)
  bool hidden = false;                       // that option is hidden
  std::string name;                          // headings: the section, group or mode name
  // Unwrapped: a heading's description (empty when none), a free text, the details.
  std::string body;
  HelpOptionParts parts;  // option lines
};

class HelpDocument {
 public:
  HelpDocument(const ModelView &view, const HelpSettings &settings);

  // Which variant a program prints for a request to show hidden options and details.
  static HelpVariant variant(bool show_hidden, bool show_details);

  const std::vector<HelpEntry> &entries() const { return entries_; }
  // The texts of the variant's entries, in order: the lines a program prints, one entry after
  // another, each followed by a line break.
  std::vector<std::string> lines(HelpVariant variant) const;
  // For every option of the view, in its order: the index of its option line in
  // lines(variant), or -1 when the variant does not show it.
  std::vector<int> option_lines(HelpVariant variant) const;

  // The usage text, which follows "Usage: ". Without a usage text of the description it is
  // the package (when known), the options or "[OPTIONS]...", and the placeholder of unnamed
  // arguments, wrapped as if after "Usage: ", and with long_help one more line for every
  // mode, starting with "  or : ".
  const std::string &usage() const { return usage_; }
  // The purpose, the description and the version text; empty when the model has none.
  const std::string &purpose() const { return purpose_; }
  const std::string &description() const { return description_; }
  const std::string &versiontext() const { return versiontext_; }
  // The column where option descriptions start: the widest option part, at most 32.
  unsigned description_column() const { return description_column_; }

 private:
  std::vector<const argwright_option *> options_;
  std::vector<HelpEntry> entries_;
  std::string usage_, purpose_, description_, versiontext_;
  unsigned description_column_ = 0;
};

// The placeholders of a command's usage after its name, each shown as "[X]...": OPTIONS, then
// the placeholder of its operands (its type label, in the description's form) when it has one.
std::vector<std::string> command_usage_placeholders(const Command &command);

// A text of the document as C string-literal content: each line break as backslash-n, each
// double quote as backslash-quote.
std::string c_help_literal(const std::string &text);
// A text of the model (the description's form) as the help prints it, unwrapped: for the
// parts a writer takes from the model itself (a name, one accepted value, the purpose).
std::string printed_text(const std::string &text);

#endif
