// What every writer of argwright-doc takes: the finished model of one description, its help
// document, the settings the program was generated with, and the few facts of the companion's
// own command line (the command's name, the man page's date, how arguments complete).
#ifndef ARGWRIGHT_DOC_DOC_PROGRAM_H
#define ARGWRIGHT_DOC_DOC_PROGRAM_H

#include <functional>
#include <map>
#include <memory>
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
  command,      // the lines that a command of the developer's writes
};

// A choice given with --complete-arg, for one option.
struct ArgChoice {
  ArgCompletion what = ArgCompletion::nothing;
  std::string pattern;  // for ArgCompletion::pattern
  std::string command;  // for ArgCompletion::command: sh code, run with the word at the cursor as $1
};

// A part of the man page and the Markdown that the description does not hold, read from the
// file of --sections: its name as written, and its blocks in order.
struct ExtraBlock {
  bool example = false;            // shown as written, line by line; else a paragraph to fill
  std::vector<std::string> lines;  // the lines of the paragraph, or of the example (indentation kept)
};
struct ExtraSection {
  std::string name;
  std::vector<ExtraBlock> blocks;
};

struct DocProgram {
  const ModelView &view;
  const HelpDocument &help;
  const HelpSettings &settings;
  std::string name;    // the command: --program-name, else the package
  std::string date;    // of the man page
  std::string source;  // the description's file name without its directories, or "standard input"
  std::map<std::string, ArgChoice> arg_choices;  // by long name (as printed)
  std::vector<ExtraSection> sections;            // from --sections, one per name, in the order of the file
  bool command_pages = false;                    // a page of its own per command (prog-install(1)) is written too
};

// A command of the program, for the writers a program of its own: the view of its model, its
// help document, and a DocProgram over them with the program's name, settings, date, source
// and argument choices (no extra sections).
struct CommandProgram {
  CommandProgram(const DocProgram &parent, const Command &command);
  const Command &command;
  const ModelView view;
  const HelpDocument help;
  const DocProgram program;
};
// One for each command of the program, in its order; none for a program without commands.
std::vector<std::unique_ptr<CommandProgram>> command_programs(const DocProgram &program);
// The command's line in the list of commands: its description on one line; empty when none.
std::string command_summary(const Command &command);

// The whole output of each format.
std::string write_man(const DocProgram &program);
std::string write_markdown(const DocProgram &program);
std::string write_bash(const DocProgram &program);
std::string write_zsh(const DocProgram &program);
std::string write_fish(const DocProgram &program);
// The page of one command (prog-install(1)): NAME, SYNOPSIS, DESCRIPTION, OPTIONS, SEE ALSO.
std::string write_command_man(const DocProgram &program, const CommandProgram &command);

// ---- Helpers the writers share ----

// A printed text cut into paragraphs at its empty lines, each paragraph the list of its
// lines, blanks at their ends dropped: a line break of a text (a \n, or a text written over
// several lines) breaks the line there, as in the help.
std::vector<std::vector<std::string>> paragraphs(const std::string &text);
// The lines of all paragraphs of a text, in order.
std::vector<std::string> text_lines(const std::string &text);
// The text on one line: its lines joined with blanks.
std::string one_line(const std::string &text);

// A text of the description as the compiled program holds it: the bytes that the C compiler
// reads from the literal the C writer makes of it (\\ one backslash, \t a tab, \x41 an A, a
// sequence that C does not know kept as written).
std::string program_text(const std::string &text);
// The accepted values of an option as the program takes them (empty when it has none).
std::vector<std::string> program_values(const argwright_option &opt);
// The default of an option as the program gets it, after "default=" in the help; "on" or
// "off" for a flag; absent when it has none.
opt_text program_default(const argwright_option &opt);

// The extra sections of a file (see --sections) in out, sections of the same name (in any
// case) joined into the first; false, after a message, when the file cannot be read or holds
// a section with no name or text before the first section.
bool read_sections(const std::string &path, std::vector<ExtraSection> &out);
// The place of a part of a man page among the others, by its name in any case: NAME,
// SYNOPSIS, DESCRIPTION, OPTIONS, HIDDEN OPTIONS, EXIT STATUS, ... EXAMPLES, then the names
// it does not know, then AUTHORS, REPORTING BUGS, COPYRIGHT and SEE ALSO. For a program with
// commands, COMMANDS follows HIDDEN OPTIONS.
int section_rank(const std::string &name, bool commands = false);

// A part that a writer makes itself: its name as section_rank knows it, and the function that
// writes it, which says whether it wrote anything (a heading).
struct BuiltinPart {
  const char *name;
  std::function<bool()> write;
};
// The parts of a document in their order: the writer's own (in the order given, which is
// theirs by section_rank) and the extra sections placed among them by their rank, in the
// order of the file where the rank is the same. An extra section named as one of the
// writer's parts (in any case) follows that part's text; extra is told whether the section
// needs its own heading, which it does unless the part wrote one. commands: the ranks of a
// program with commands; for any other a part COMMANDS is left out.
void write_parts(const std::vector<ExtraSection> &sections, const std::vector<BuiltinPart> &parts,
                 const std::function<void(const ExtraSection &, bool heading)> &extra, bool commands = false);

// A writer of the parts that the man page and the Markdown both have; each part says whether
// it wrote anything (a heading).
class DocumentWriter {
 public:
  virtual ~DocumentWriter() = default;
  virtual bool name() = 0;
  virtual bool synopsis() = 0;
  virtual bool description() = 0;
  virtual bool options() = 0;
  virtual bool hidden() = 0;
  virtual bool commands() = 0;  // of a program with commands only
  virtual bool environment() = 0;
  virtual bool version() = 0;
};
// Those parts in their order, NAME, SYNOPSIS, DESCRIPTION, OPTIONS, HIDDEN OPTIONS, COMMANDS,
// ENVIRONMENT and VERSION, for write_parts.
std::vector<BuiltinPart> document_parts(DocumentWriter &writer);

// The environment variables of the documented options (hidden ones left out under
// --strict-hidden), in the order of the options: each variable, and what it gives, a sentence
// to follow the option's name ("when the command line does not give it", and the truth values
// a flag or an option without argument takes).
struct EnvEntry {
  std::string name;
  std::string long_name;
  std::string sentence;
};
std::vector<EnvEntry> env_entries(const DocProgram &program);

#endif
