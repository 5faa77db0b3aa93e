// The fish completion of a program: a complete line per option, with its description, its
// argument and what that completes to, and the condition that keeps an option that cannot be
// given (again) from being offered.
#include "completion.h"
#include "doc_program.h"
#include "shell_quote.h"

namespace {

// The @NAME@ marks in these texts are slots that fill_script replaces from a map, so a slot and
// its key must be renamed together. The raw strings let the fish code stand without C++ escapes;
// the lines with # inside them are part of the script.
const char *const kIntro = R"(# fish completion for @PROGRAM@: written by argwright-doc from @SOURCE@: edit the
# description, not this file. It goes into a directory of $fish_complete_path (such as
# vendor_completions.d) as @PROGRAM@.fish, or is sourced by hand.
)";

// Status 0 means excluded, and option_lines puts "not" before the call. For a program with
// commands @TOKENS@ ends in "; or return 0": set passes on the status of the substitution, so a
// word in another part counts as excluded. In the loop over letters the test for exclusion comes
// before the break, so that an option with an argument is itself seen: with -ofile and o taking an
// argument, o is compared and "file" is not read as letters.
const char *const kExcluded = R"(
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
    set -l tokens @TOKENS@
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

// Asking for the completions of a command that does not exist makes fish list plain files. Each
// line may have a description after a tab, which is cut off. The pattern is compared with the last
// part of the path alone, so src/a.txt matches *.txt, while a name ending in / is kept whatever
// the pattern.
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

// Only in the scripts of programs with commands: where the word at the cursor is, the words
// before it of the part of the command line it is in, and the conditions of the parts.
const char *const kParts = R"(
# Where the word at the cursor is: "command" when it is the command word, "global" when it is
# the argument of a global option, "=NAME" in the part of the command NAME; then the words
# of that part before the cursor. The global options end at the first word that is neither
# an option nor an argument, or at --; that word, or the one after --, names the command.
function @F@_part
    set -l tokens (commandline -opc)[2..-1]
    set -l i 1
    while set -q tokens[$i]
        set -l token $tokens[$i]
        if test "$token" = --
            set i (math $i + 1)
            break
        else if string match -q -- '--?*' $token
            if not string match -q -- '*=*' $token; and contains -- (string sub -s 3 -- $token) @REQUIRED_LONGS@
                set i (math $i + 1)
            end
        else if string match -q -- '-?*' $token
            # Letters, up to the first that takes an argument: the rest of the word, or the
            # next word when it ends the word and needs one.
            set -l letters (string split '' -- (string sub -s 2 -- $token))
            for j in (seq (count $letters))
                if contains -- $letters[$j] @REQUIRED_LETTERS@
                    test $j -eq (count $letters); and set i (math $i + 1)
                    break
                end
                contains -- $letters[$j] @ARGUMENT_LETTERS@; and break
            end
        else
            break
        end
        set i (math $i + 1)
    end
    if set -q tokens[$i]
        echo "=$tokens[$i]"
        set -e tokens[1..$i]
    else if test $i -eq (math (count $tokens) + 1)
        echo command
    else
        echo global
    end
    string join \n -- $tokens
    return 0
end

# The words before the cursor of the part of the command $argv[1] (empty: of the global
# options); false when the word at the cursor is in another part.
function @F@_scope
    set -l part (@F@_part)
    if test -n "$argv[1]"
        test "$part[1]" = "=$argv[1]"; or return 1
    else if string match -q -- '=*' $part[1]
        return 1
    end
    set -e part[1]
    string join \n -- $part
    return 0
end
)";

// fish's own helper takes the whole word, "--name=" included, and gives it back doubled.
const char *const kDirectories = R"(
# The directories that the word at the cursor begins, without a "--name=" before it.
function @F@_directories
    __fish_complete_directories (string replace -r -- '^--[^=]*=' '' (commandline -ct))
end
)";

// sh -c takes the word after its code as $0, so the second "sh" fills that place and the token
// becomes $1. Fish hands $argv[1] on as one argument, and sh alone interprets it.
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
  // The words must be quoted already; they are joined with blanks as they are. The '' for an empty
  // list equals no letter and no long name, so the contains tests in the script fail as they
  // should.
  std::string out;
  for (const std::string &word : quoted) out += (out.empty() ? "" : " ") + word;
  return out.empty() ? "''" : out;
}

// What the helpers of one part of the command line read: the options that take an argument,
// and what their arguments complete to.
struct FishPart {
  // argument_letters holds options with a required or an optional argument, as both end a group of
  // letters. The required lists are kept apart because a required argument alone may be the next
  // word, which the script then has to skip or wait for.
  std::vector<std::string> argument_letters, required_letters, required_longs;
  // Which of the helper functions kPattern, kDirectories and kCommand the script needs.
  bool patterns = false, directories = false, commands = false;
};

FishPart fish_part(const CompletionFacts &facts) {
  FishPart part;
  // Hidden options are read too: they are not offered, but when one is typed the script must still
  // know whether the next word is its argument.
  for (const CompletedOption &o : facts.options) {
    if (o.form == ArgForm::none) continue;
    if (o.letter) part.argument_letters.push_back(fish_quote(std::string(1, o.letter)));
    if (o.letter && o.form == ArgForm::required)
      part.required_letters.push_back(fish_quote(std::string(1, o.letter)));
    if (o.form == ArgForm::required) part.required_longs.push_back(fish_quote(o.long_name));
    if (o.argument.what == ArgCompletion::pattern) part.patterns = true;
    if (o.argument.what == ArgCompletion::directories) part.directories = true;
    if (o.argument.what == ArgCompletion::command) part.commands = true;
  }
  return part;
}

// These are all the slots of kExcluded. The default for TOKENS is the words before the cursor
// without the program's name; write_fish replaces it when there are commands, and adds PROGRAM and
// SOURCE for the intro.
std::map<std::string, std::string> part_values(const FishPart &part, const std::string &function) {
  return {{"ARGUMENT_LETTERS", words(part.argument_letters)},
          {"REQUIRED_LETTERS", words(part.required_letters)},
          {"REQUIRED_LONGS", words(part.required_longs)},
          {"F", function},
          {"TOKENS", "(commandline -opc)[2..-1]"}};
}

// The complete lines of the options of one part, the function prefix of its exclusion test
// being function and the helpers' helpers.
std::string option_lines(const CompletionFacts &facts, const std::string &command, const std::string &function,
                         const std::string &helpers) {
  std::string out;
  for (const CompletedOption &o : facts.options) {
    // A hidden option gets no line of its own, yet it can still appear among the excluded names of
    // another option.
    if (!o.offered) continue;
    std::string line = "complete -c " + command;
    std::string given;
    // Adds an option to the arguments of the exclusion test, in the form that kExcluded reads: -s
    // before a letter, a long name bare. An option -o, --output adds -s, o and output.
    auto name = [&](const CompletedOption &n) {
      if (n.letter) given += " -s " + fish_quote(std::string(1, n.letter));
      given += " " + fish_quote(n.long_name);
    };
    // An option that may be given once excludes itself, so it is no longer offered after its first
    // use.
    if (!o.repeatable) name(o);
    for (size_t j : o.excludes) name(facts.options[j]);
    // The condition is written even when no name follows, because the test also fails after --
    // and, with commands, outside the part. It is quoted as a whole since -n takes a single
    // string, which fish evaluates later; the names inside have their own quotes for that second
    // reading.
    line += " -n " + fish_quote("not " + function + "_excluded" + given);
    if (o.letter) line += " -s " + fish_quote(std::string(1, o.letter));
    line += " -l " + fish_quote(o.long_name);
    if (o.form != ArgForm::none) {
      // With -r fish takes the next word as the argument. An optional argument has to be attached
      // to the option, so its line goes without -r.
      if (o.form == ArgForm::required) line += " -r";
      switch (o.argument.what) {
        case ArgCompletion::files:
          line += " -F";
          break;
        case ArgCompletion::directories:
          // The parentheses are inside the quotes, so that fish runs the helper when it completes
          // and not when it loads the script. helpers is the program's prefix even for the options
          // of a command, since the helpers are written once per script.
          line += " -f -a " + fish_quote("(" + helpers + "_directories)");
          break;
        case ArgCompletion::pattern:
          // Quoted twice: the inner quotes keep the pattern one argument of the helper, the outer
          // ones make the whole substitution one argument of -a.
          line += " -f -a " + fish_quote("(" + helpers + "_matching " + fish_quote(o.argument.pattern) + ")");
          break;
        case ArgCompletion::command:
          line += " -f -a " + fish_quote("(" + helpers + "_command " + fish_quote(o.argument.command) + ")");
          break;
        case ArgCompletion::values: {
          std::string list;
          // Fish splits the string of -a into a list when it evaluates it, so each value has its
          // own quotes and one with a blank in it stays a single candidate.
          for (const std::string &v : o.values) list += (list.empty() ? "" : " ") + fish_quote(v);
          line += " -f -a " + fish_quote(list);
          break;
        }
        case ArgCompletion::nothing:
          // Without -f fish would offer file names for free text or a number.
          line += " -f";
          break;
      }
    }
    line += " -d " + fish_quote(o.summary);
    out += line + "\n";
  }
  return out;
}

// What the words that are no options complete to, under the condition (none: everywhere).
std::string operand_line(const CompletionFacts &facts, const std::string &command, const std::string &condition) {
  const std::string head = "complete -c " + command + (condition.empty() ? "" : " -n " + fish_quote(condition));
  // Fish offers files unless told otherwise. So no operands needs a line that turns files off,
  // directories need a line that replaces them, and file operands need no line at all, which is
  // the empty string at the end.
  if (!facts.operands) return head + " -f\n";
  if (facts.operand_completion == ArgCompletion::directories)
    return head + " -x -a '(__fish_complete_directories)'\n";
  return "";
}

}  // namespace

std::string write_fish(const DocProgram &program) {
  const CompletionFacts facts = completion_facts(program);
  const std::string function = completion_function(program.name);
  const std::string command = fish_quote(program.name);
  // Begins as the part of the global options. The loop over the commands adds to its three flags
  // alone; its lists of letters and names stay those of the global options.
  FishPart all = fish_part(facts);
  std::map<std::string, std::string> values = part_values(all, function);
  values["PROGRAM"] = script_comment(program.name);
  values["SOURCE"] = script_comment(program.source);
  std::string out = fill_script(kIntro, values);
  if (facts.commands.empty()) {
    out += fill_script(kExcluded, values);
  } else {
    // Each part has an exclusion test of its own, true outside the part.
    out += fill_script(kParts, values);
    // Copies of the map keep this TOKENS out of values, which is used again for the helpers. The
    // empty name asks the scope function for the global part.
    std::map<std::string, std::string> global = values;
    global["TOKENS"] = "(" + function + "_scope ''); or return 0";
    out += fill_script(kExcluded, global);
    for (const CompletedCommand &c : facts.commands) {
      const FishPart part = fish_part(c.facts);
      // Each command has an exclusion function with its identifier in the name, such as
      // _prog__install, because the same letter may take an argument in one command and none in
      // another.
      std::map<std::string, std::string> own = part_values(part, function + "__" + c.id);
      own["TOKENS"] = "(" + function + "_scope " + fish_quote(c.name) + "); or return 0";
      out += fill_script(kExcluded, own);
      all.patterns = all.patterns || part.patterns;
      all.directories = all.directories || part.directories;
      all.commands = all.commands || part.commands;
    }
  }
  // Written once and shared by all parts, whenever the global options or some command need them.
  if (all.patterns) out += fill_script(kPattern, values);
  if (all.directories) out += fill_script(kDirectories, values);
  if (all.commands) out += fill_script(kCommand, values);
  out += "\n";
  if (facts.commands.empty()) {
    out += operand_line(facts, command, "");
    // Without commands there is one part, so the exclusion test and the helpers have the same
    // prefix.
    return out + option_lines(facts, command, function, function);
  }
  // Before the command word no operands; at it the names of the commands.
  out += operand_line(facts, command, function + "_scope '' >/dev/null");
  // completion_facts sets no operands for a program with commands, so the line before this one
  // turns files off in the global part.
  out += option_lines(facts, command, function, function);
  // The first line that the part function prints is "command" just when the cursor is on the
  // command word, so these names are not offered as the argument of a global option or after a
  // command.
  for (const CompletedCommand &c : facts.commands)
    out += "complete -c " + command + " -n " + fish_quote("test (" + function + "_part)[1] = command") +
           " -f -a " + fish_quote(c.name) + (c.summary.empty() ? "" : " -d " + fish_quote(c.summary)) + "\n";
  for (const CompletedCommand &c : facts.commands) {
    // The scope function also prints words, which the condition has no use for; its status alone
    // decides, so the output is dropped.
    out += operand_line(c.facts, command, function + "_scope " + fish_quote(c.name) + " >/dev/null");
    // The exclusion test is the command's own, while the last argument stays the program's prefix,
    // under which the shared helpers are defined.
    out += option_lines(c.facts, command, function + "__" + c.id, function);
  }
  return out;
}
