// What the shell completions of a program know of it, the same for every shell: the options
// with their names, arguments and what an argument completes to, which options exclude which,
// and whether words that are no options are taken.
#ifndef ARGWRIGHT_DOC_COMPLETION_H
#define ARGWRIGHT_DOC_COMPLETION_H

#include <string>
#include <vector>

#include "doc_program.h"

enum class ArgForm {
  none,      // the option takes no argument
  required,  // "--name value", "--name=value", "-xvalue", "-x value"
  optional,  // only "--name=value" and "-xvalue"
};

struct CompletedOption {
  char letter = 0;        // 0: none
  std::string long_name;  // as printed
  std::string summary;    // the description on one line
  std::string label;      // the placeholder of the argument (the type label or the kind's word)
  ArgForm form = ArgForm::none;
  ArgChoice argument;               // what the argument completes to
  std::vector<std::string> values;  // for ArgCompletion::values
  bool offered = true;              // false for a hidden option: known, but not offered
  bool repeatable = false;          // may be given more than once (multiple)
  // The options (indices) that this one excludes and that exclude it: the others of its
  // group, and those of the other modes.
  std::vector<size_t> excludes;
};

struct CompletedCommand;

struct CompletionFacts {
  std::vector<CompletedOption> options;                     // in the order of the help
  bool operands = false;                                    // words that are no options are taken
  std::string operand_label;                                // their placeholder (FILES)
  ArgCompletion operand_completion = ArgCompletion::files;  // files, or directories
  // The commands of a program with commands: the first word that is no option (or the word
  // after --) names one, and the words after it are its options and operands. Before it no
  // operands are taken.
  std::vector<CompletedCommand> commands;
};

// A command: what follows its word on the command line. Its operands are taken when it has a
// type label, and complete to directories when the label says so, else to files.
struct CompletedCommand {
  std::string name;
  std::string summary;  // its description on one line; empty when none
  std::string id;       // its identifier (a C identifier), for names in a script
  CompletionFacts facts;
};

CompletionFacts completion_facts(const DocProgram &program);

// How a type label completes: files for FILE, FILENAME, FILES, PATH, PATHNAME and PATHS, and
// directories for DIR, DIRS, DIRECTORY and DIRECTORIES, in any case, alone or after a word
// and '_' or '-' (CONFIG_FILE, out-dir); nothing for any other label.
ArgCompletion completion_of_label(const std::string &label);

// The function name a completion is defined under: '_' and the command's name with every
// character that is no letter, digit or '_' as '_'.
std::string completion_function(const std::string &program);
// The name of the zsh completion function, which is also the name of its file: '_' and the
// command's name with every character but letters, digits, '_', '.', '+' and '-' as '_'.
std::string zsh_function(const std::string &program);

#endif
