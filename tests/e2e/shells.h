// The completions that the shells themselves offer for partial command lines, from a
// completion script: bash (the function called with COMP_WORDS as bash splits the line, with
// bash-completion loaded first or not), zsh (an interactive zsh in a pseudo-terminal, the keys
// typed and TAB pressed) and fish (complete -C).
#ifndef ARGWRIGHT_TESTS_E2E_SHELLS_H
#define ARGWRIGHT_TESTS_E2E_SHELLS_H

#include <set>
#include <string>
#include <vector>

#include "support.h"

namespace awtest {

// The candidates of one partial command line, made comparable across shells: names unquoted,
// the directories of the working directory ending in '/', without the "--name=" forms fish
// adds for an option, and without the "--name=" of a word "--name=value" at the line's end.
using Candidates = std::set<std::string>;

// For each line (words separated by blanks, the last one being completed; a line ending in a
// blank completes a new word), in directory cwd. function is the completion function the
// script defines (_prog).
std::vector<Candidates> bash_complete(const std::string &script, const std::string &function,
                                      const std::vector<std::string> &lines, bool with_bash_completion,
                                      const std::string &cwd);

struct ZshResult {
  std::vector<Candidates> candidates;
  std::vector<std::string> completed;  // each line as TAB left it
};
// fpath_dir holds the completion as the file _prog, which compinit loads.
ZshResult zsh_complete(const std::string &fpath_dir, const std::vector<std::string> &lines,
                       const std::string &cwd);

std::vector<Candidates> fish_complete(const std::string &script, const std::vector<std::string> &lines,
                                      const std::string &cwd);

}  // namespace awtest

#endif
