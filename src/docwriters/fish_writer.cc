// The fish completion of a program: a complete line per option, with its description, its
// argument and what that completes to, and the condition that keeps an option that cannot be
// given (again) from being offered.
#include "completion.h"
#include "doc_program.h"
#include "shell_quote.h"

namespace {

const char *const kHead = R"(# fish completion for @PROGRAM@: written by argwright-doc from @SOURCE@: edit the
# description, not this file. It goes into a directory of $fish_complete_path (such as
# vendor_completions.d) as @PROGRAM@.fish, or is sourced by hand.

# Whether an option may not be given at the cursor: the options have ended (--), or one of
# the options named (long names, and letters after -s) is on the command line already.
function @F@_excluded
    set -l longs
    set -l letters
    while set -q argv[1]
        if test "$argv[1]" = -s
            set -a letters $argv[2]
            set -e argv[1..2]
        else
            set -a longs $argv[1]
            set -e argv[1]
        end
    end
    set -l tokens (commandline -opc)[2..-1]
    # An option that waits for its argument in the word being completed is not given yet, so
    # that its own completion, which this condition also guards, still applies.
    if set -q tokens[1]
        if string match -q -- '--?*' $tokens[-1]
            contains -- (string sub -s 3 -- $tokens[-1]) @REQUIRED_LONGS@; and set -e tokens[-1]
        else if string match -q -- '-?*' $tokens[-1]
            contains -- (string sub -s -1 -- $tokens[-1]) @REQUIRED_LETTERS@; and set -e tokens[-1]
        end
    end
    for token in $tokens
        test "$token" = --; and return 0
        if string match -q -- '--*' $token
            contains -- (string split -m 1 = -- (string sub -s 3 -- $token))[1] $longs; and return 0
        else if string match -q -- '-?*' $token
            # Letters, up to the first that takes an argument (the rest of the word).
            for letter in (string split '' -- (string sub -s 2 -- $token))
                contains -- $letter $letters; and return 0
                contains -- $letter @ARGUMENT_LETTERS@; and break
            end
        end
    end
    return 1
end
)";

const char *const kPattern = R"(
# The files that match the pattern $argv[1], and directories to walk into.
function @F@_matching
    set -l token (string replace -r -- '^--[^=]*=' '' (commandline -ct))
    for path in (complete -C"__argwright_no_such_command_ $token")
        set -l name (string split -m 1 \t -- $path)[1]
        if string match -q -- '*/' $name
            or string match -q -- $argv[1] (string replace -r '.*/' '' -- $name)
            printf '%s\n' $name
        end
    end
end
)";

// fish's own helper takes the whole word, "--name=" included, and gives it back doubled.
const char *const kDirectories = R"(
# The directories that the word at the cursor begins, without a "--name=" before it.
function @F@_directories
    __fish_complete_directories (string replace -r -- '^--[^=]*=' '' (commandline -ct))
end
)";

const char *const kCommand = R"(
# The lines that the command $argv[1] writes, run by sh with the word at the cursor (without a
# "--name=" before it) as $1 and in ARGWRIGHT_WORD, its standard error dropped. The word is
# handed over as data and never evaluated.
function @F@_command
    set -l token (string replace -r -- '^--[^=]*=' '' (commandline -ct))
    env ARGWRIGHT_WORD="$token" sh -c $argv[1] sh "$token" 2>/dev/null
end
)";

// Words for a list in the script; '' for none, so that the list is never empty.
std::string words(const std::vector<std::string> &quoted) {
  std::string out;
  for (const std::string &word : quoted) out += (out.empty() ? "" : " ") + word;
  return out.empty() ? "''" : out;
}

}  // namespace

std::string write_fish(const DocProgram &program) {
  const CompletionFacts facts = completion_facts(program);
  const std::string function = completion_function(program.name);
  const std::string command = fish_quote(program.name);
  std::vector<std::string> argument_letters, required_letters, required_longs;
  bool patterns = false, directories = false, commands = false;
  for (const CompletedOption &o : facts.options) {
    if (o.form == ArgForm::none) continue;
    if (o.letter) argument_letters.push_back(fish_quote(std::string(1, o.letter)));
    if (o.letter && o.form == ArgForm::required) required_letters.push_back(fish_quote(std::string(1, o.letter)));
    if (o.form == ArgForm::required) required_longs.push_back(fish_quote(o.long_name));
    if (o.argument.what == ArgCompletion::pattern) patterns = true;
    if (o.argument.what == ArgCompletion::directories) directories = true;
    if (o.argument.what == ArgCompletion::command) commands = true;
  }
  const std::map<std::string, std::string> values = {
      {"PROGRAM", script_comment(program.name)},     {"SOURCE", script_comment(program.source)},
      {"ARGUMENT_LETTERS", words(argument_letters)}, {"REQUIRED_LETTERS", words(required_letters)},
      {"REQUIRED_LONGS", words(required_longs)},     {"F", function}};
  std::string out = fill_script(kHead, values);
  if (patterns) out += fill_script(kPattern, values);
  if (directories) out += fill_script(kDirectories, values);
  if (commands) out += fill_script(kCommand, values);
  out += "\n";
  // Words that are no options: none taken, or directories only.
  if (!facts.operands)
    out += "complete -c " + command + " -f\n";
  else if (facts.operand_completion == ArgCompletion::directories)
    out += "complete -c " + command + " -x -a '(__fish_complete_directories)'\n";

  for (const CompletedOption &o : facts.options) {
    if (!o.offered) continue;
    std::string line = "complete -c " + command;
    std::string given;
    auto name = [&](const CompletedOption &n) {
      if (n.letter) given += " -s " + fish_quote(std::string(1, n.letter));
      given += " " + fish_quote(n.long_name);
    };
    if (!o.repeatable) name(o);
    for (size_t j : o.excludes) name(facts.options[j]);
    line += " -n " + fish_quote("not " + function + "_excluded" + given);
    if (o.letter) line += " -s " + fish_quote(std::string(1, o.letter));
    line += " -l " + fish_quote(o.long_name);
    if (o.form != ArgForm::none) {
      if (o.form == ArgForm::required) line += " -r";
      switch (o.argument.what) {
        case ArgCompletion::files:
          line += " -F";
          break;
        case ArgCompletion::directories:
          line += " -f -a " + fish_quote("(" + function + "_directories)");
          break;
        case ArgCompletion::pattern:
          line += " -f -a " + fish_quote("(" + function + "_matching " + fish_quote(o.argument.pattern) + ")");
          break;
        case ArgCompletion::command:
          line += " -f -a " + fish_quote("(" + function + "_command " + fish_quote(o.argument.command) + ")");
          break;
        case ArgCompletion::values: {
          std::string list;
          for (const std::string &v : o.values) list += (list.empty() ? "" : " ") + fish_quote(v);
          line += " -f -a " + fish_quote(list);
          break;
        }
        case ArgCompletion::nothing:
          line += " -f";
          break;
      }
    }
    line += " -d " + fish_quote(o.summary);
    out += line + "\n";
  }
  return out;
}
