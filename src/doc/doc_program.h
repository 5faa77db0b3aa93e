// What every writer of argwright-doc takes: the finished model of one description, its help
// document, the settings the program was generated with, and the few facts of the companion's
// own command line (the command's name, the man page's date, how arguments complete).
#ifndef ARGWRIGHT_DOC_DOC_PROGRAM_H
#define ARGWRIGHT_DOC_DOC_PROGRAM_H

#include <map>
#include <string>
#include <vector>

#include "help_doc.h"
#include "model_view.h"

// What the argument of an option (or a word that is no option) completes to.
enum class ArgCompletion {
  nothing,      // free text, a number: no candidates
  values,       // the option's accepted values
  files,        // file names (and directories, to walk into)
  directories,  // directory names only
  pattern,      // the file names that match a pattern (and directories)
};

// A choice given with --complete-arg, for one option.
struct ArgChoice {
  ArgCompletion what = ArgCompletion::nothing;
  std::string pattern;  // for ArgCompletion::pattern
};

struct DocProgram {
  const ModelView &view;
  const HelpDocument &help;
  const HelpSettings &settings;
  std::string name;    // the command: --program-name, else the package
  std::string date;    // of the man page
  std::string source;  // the description's file name without its directories, or "standard input"
  std::map<std::string, ArgChoice> arg_choices;  // by long name (as printed)
};

// The whole output of each format.
std::string write_man(const DocProgram &program);
std::string write_markdown(const DocProgram &program);
std::string write_bash(const DocProgram &program);
std::string write_zsh(const DocProgram &program);
std::string write_fish(const DocProgram &program);

// ---- Helpers the writers share ----

// A printed text cut into paragraphs at its empty lines; the lines of a paragraph are joined
// with blanks, and blanks at the ends of the lines dropped: the texts of a description break
// their lines for the help's 79 columns, which other forms fill themselves.
std::vector<std::string> paragraphs(const std::string &text);
// The text on one line: its paragraphs joined with blanks.
std::string one_line(const std::string &text);

// The accepted values of an option, each as printed (empty when it has none).
std::vector<std::string> printed_values(const argwright_option &opt);
// The default of an option as the help shows it after "default=", without the quotes that
// enclose a value there ("on" or "off" for a flag); absent when it has none.
opt_text printed_default(const argwright_option &opt);

// Whether the option takes an argument.
bool takes_argument(const argwright_option &opt);

#endif
