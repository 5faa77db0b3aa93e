// The bash completion of a program: a function that reads the words before the cursor (the
// options given, and whether the word at the cursor is an option's argument) and replies with
// options, an option's values, files or directories. Its tables are the program's options;
// its code is the same for every program.
#include "completion.h"
#include "doc_program.h"
#include "shell_quote.h"

namespace {

// The code of every completion; @F@ stands for the function's name, @TABLES@ for the
// options, @VALUES@ for the replies of the options with values, @OPERANDS@ for what a word
// that is no option completes to.
const char *const kScript =
    R"(# bash completion for @PROGRAM@                                  -*- shell-script -*-
# Written by argwright-doc from @SOURCE@: edit the description, not this file.
# It goes into the bash-completion directory, or is sourced by hand; bash-completion's
# helpers are used when they are loaded.

# The index of the option with the long name $1, or with a name that only $1 begins, in
# REPLY; -1 for none.
@F@__long() {
  local k
  REPLY=-1
  for k in "${!long[@]}"; do
    if [[ ${long[k]} == "$1" ]]; then
      REPLY=$k
      return
    fi
    [[ ${long[k]} == "$1"* ]] && { ((REPLY == -1)) && REPLY=$k || REPLY=-2; }
  done
  ((REPLY >= 0)) || REPLY=-1
}

# The index of the option with the letter $1 in REPLY; -1 for none.
@F@__short() {
  local k
  REPLY=-1
  for k in "${!short[@]}"; do
    [[ -n $1 && ${short[k]} == "$1" ]] && { REPLY=$k; return; }
  done
}

# The replies: the words after $2 that begin with $1, quoted for the command line, each with
# the prefix $2 in front.
@F@__words() {
  local cur=$1 prefix=$2 w q
  shift 2
  COMPREPLY=()
  for w; do
    printf -v q %q "$w"
    [[ $q == "$cur"* ]] && COMPREPLY+=("$prefix$q")
  done
}

# The replies: files ($1 file), directories (dir) or the files whose names match the
# pattern $2 (glob), and the directories to walk into, that begin with $3; each with the
# prefix $4 in front.
@F@__files() {
  local what=$1 pattern=$2 cur=$3 prefix=$4 f q
  COMPREPLY=()
  if [[ -z $prefix ]] && declare -F _filedir >/dev/null; then
    case $what in
      file) _filedir; return 0 ;;
      dir) _filedir -d; return 0 ;;
      *) [[ $pattern =~ ^\*\.[[:alnum:]_+-]+$ ]] && { _filedir "${pattern#\*.}"; return 0; } ;;
    esac
  fi
  local IFS=$'\n'
  for f in $(compgen -d -- "$cur"); do
    printf -v q %q "$f"
    COMPREPLY+=("$prefix$q/")
  done
  if [[ $what != dir ]]; then
    for f in $(compgen -f -- "$cur"); do
      [[ -d $f ]] && continue
      [[ $what == glob && ${f##*/} != $pattern ]] && continue
      printf -v q %q "$f"
      COMPREPLY+=("$prefix$q")
    done
  fi
  # A directory is completed on into, so no blank follows it.
  ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == */ ]] && compopt -o nospace 2>/dev/null
  return 0
}

@COMMAND_FUNCTION@@SCOPE_FUNCTIONS@@F@() {
  # Per option: long name, letter, argument (0 none, 1 required, 2 optional, given only
  # after '=' or in the letter's word), whether it may be given again, whether it is
  # offered (hidden options are not), the options it excludes, and what its argument
  # completes to (none, values, file, dir, glob) with the pattern of a glob.
@TABLES@
  local cur=${COMP_WORDS[COMP_CWORD]-} word name REPLY i j k skip
  local arg=-1 prefix= operands=0
  COMPREPLY=()

  # The words before the cursor: the options given, and whether the word at the cursor is
  # the argument of one of them. bash splits "--name=value" at '=' into three words unless
  # COMP_WORDBREAKS was changed.
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
@COMMAND_WORD@    if [[ $word == -- ]]; then
      operands=1
      break
    elif [[ $word == --?* ]]; then
      name=${word#--}
      @F@__long "${name%%=*}"
      k=$REPLY
      ((k >= 0)) || continue
      used[k]=1
      [[ $word == *=* ]] && continue
      if ((form[k] != 0)) && [[ ${COMP_WORDS[i + 1]-} == = ]]; then
        if ((i + 1 == COMP_CWORD)); then
          arg=$k cur=
          break
        elif ((i + 2 == COMP_CWORD)); then
          arg=$k
          break
        fi
        ((i += 2))
      elif ((form[k] == 1)); then
        if ((i + 1 == COMP_CWORD)); then
          arg=$k
          break
        fi
        ((i++))
      fi
    elif [[ $word == -?* ]]; then
      # Letters; the first that takes an argument takes the rest of the word, or the next one.
      for ((j = 1; j < ${#word}; j++)); do
        @F@__short "${word:j:1}"
        k=$REPLY
        ((k >= 0)) || break
        used[k]=1
        ((form[k] == 0)) && continue
        if ((j + 1 == ${#word} && form[k] == 1)); then
          ((i + 1 == COMP_CWORD)) && arg=$k
          ((i++))
        fi
        break
      done
      ((arg >= 0)) && break
    fi
  done

  # An argument in the word at the cursor: "--name=value", or letters and a value.
  if ((arg < 0 && !operands)); then
    if [[ $cur == --?*=* ]]; then
      name=${cur#--}
      @F@__long "${name%%=*}"
      ((REPLY >= 0 && form[REPLY] != 0)) && arg=$REPLY prefix=${cur%%=*}= cur=${cur#*=}
    elif [[ $cur == -[!-]?* ]]; then
      for ((j = 1; j < ${#cur}; j++)); do
        @F@__short "${cur:j:1}"
        k=$REPLY
        ((k >= 0)) || break
        ((form[k] == 0)) && continue
        ((j + 1 < ${#cur})) && arg=$k prefix=${cur:0:j+1} cur=${cur:j+1}
        break
      done
    fi
  fi

  if ((arg >= 0)); then
    case ${what[arg]} in
      values)
        case @VALUE_SCOPE@$arg in
@VALUES@
        esac
        ;;
      file | dir | glob) @F@__files "${what[arg]}" "${pattern[arg]}" "$cur" "$prefix" ;;
@COMMAND_CASE@    esac
    return 0
  fi

@COMMAND_NAMES@  # A word that is no option.
  if ((operands)) || [[ $cur != -* && ( -n $cur || -n @OPERANDS@ ) ]]; then
    [[ -n @OPERANDS@ ]] && @F@__files @OPERANDS@ '' "$cur" ''
    return 0
  fi

  # The options that may still be given: not one given already (unless it may be given
  # again), none excluded by one given.
  local -a words=()
  for k in "${!long[@]}"; do
    ((offer[k])) || continue
    ((used[k] && !again[k])) && continue
    skip=0
    for j in ${excl[k]}; do
      ((used[j])) && skip=1
    done
    ((skip)) && continue
    words+=("--${long[k]}")
    [[ -n $cur && -n ${short[k]} ]] && words+=("-${short[k]}")
  done
  @F@__words "$cur" '' "${words[@]}"
  return 0
}
complete -F @F@ @COMMAND@
)";

// Only in the scripts of programs with an option that completes to a command's lines; the
// command stands in the pattern table.
const char *const kCommandFunction =
    R"(# The replies: the lines that the command $1 writes, run by sh with the word at the cursor
# ($2) as $1 and in ARGWRIGHT_WORD, its standard error dropped; each quoted as a word with
# the prefix $3 in front. The word is handed over as data and never evaluated.
@F@__command() {
  local line
  local -a lines=()
  while IFS= read -r line || [[ -n $line ]]; do
    [[ -n $line ]] && lines+=("$line")
  done < <(ARGWRIGHT_WORD=$2 sh -c "$1" sh "$2" 2>/dev/null)
  @F@__words "$2" "$3" "${lines[@]}"
}

)";

// One more arm for the case over what[arg] in kScript. It ends in a newline because its mark
// stands on the same line as the esac; with empty text there the esac line is unchanged. The
// command to run is read from the pattern table.
const char *const kCommandCase =
    "      command) @F@__command \"${pattern[arg]}\" \"$cur\" \"$prefix\" ;;\n";

// Only in the scripts of programs with commands: the tables of each part of the command line
// (@SCOPES@), and the command that a word names (@COMMANDS@).
const char *const kScopeFunctions =
    R"(# The tables of the options of a part of the command line, $1: 0 for the global options
# before the command word, then one for each command, whose options follow its word; and what
# the words of the part that are no options complete to, in operand_what.
@F@__scope() {
  case $1 in
@SCOPES@
  esac
}

# The command that the word $1 names: its number in scope, and its tables; false when no
# command has that name.
@F@__enter() {
  case $1 in
@COMMANDS@
    *) return 1 ;;
  esac
  @F@__scope "$scope"
}

)";

// Goes at the top of the loop over the words before the cursor. There scope is 0 among the global
// options, -1 after a -- that still waits for the command, and 1 or more within a command. For
// "prog -- add", the -- sets scope to -1, then add loads its tables and sets operands back to 0,
// so options are offered again. An unknown command returns with no replies, since no table would
// fit the words after it.
const char *const kCommandWord =
    R"(    # The global options end at the command word, which names the command whose options
    # follow; after --, the next word is the command word.
    if ((scope == 0)) && [[ $word == -- ]]; then
      scope=-1 operands=1
      continue
    elif ((scope < 0)) || { ((scope == 0)) && [[ $word != -?* ]]; }; then
      @F@__enter "$word" || return 0
      operands=0
      continue
    fi
)";

// Stands after the branch for arguments, so the argument of a global option is completed first,
// and before the one for operands. With nothing typed yet all command names are offered, while a
// word starting with a dash goes on to the global options. After -- even such a word is taken as a
// command's name.
const char *const kCommandNames =
    R"(  # The command word at the cursor.
  if ((scope < 0)) || { ((scope == 0)) && [[ $cur != -* ]]; }; then
    @F@__words "$cur" '' @NAMES@
    return 0
  fi

)";

// The arrays are declared in the main function and filled by the scope function, which sees them
// because bash looks up a caller's local variables. Without this declaration they would become
// globals of the user's shell. The text has no newline at its end, as the line of @TABLES@ brings
// one.
const char *const kScopeTables =
    R"(  local -a long short form again offer excl what pattern used
  local scope=0 operand_what
  @F@__scope 0)";

// Writes one array assignment: head "  local -a ", name form and the words 0 and 1 give "  local
// -a form=(0 1)". No words give form=(). The words go in as they are, so the caller must have
// quoted them for the shell.
std::string table(const std::string &head, const char *name, const std::vector<std::string> &words) {
  std::string out = head + std::string(name) + "=(";
  for (size_t i = 0; i < words.size(); ++i) out += (i ? " " : "") + words[i];
  return out + ")\n";
}

// The tables of one part of the command line, each line after head, and the cases of its
// options with values, whose labels start with case_prefix.
struct BashTables {
  // Nine array assignments, each ending in a newline, also when there are no options.
  std::string tables;
  // Empty when no option has a list of values; otherwise one case arm per such option, each ending
  // in a newline.
  std::string values;
  bool commands = false;  // an option completes to the lines of a command
};

// Turns the options of one part of the command line into parallel arrays. The caller chooses
// through head whether the lines declare local arrays or assign to existing ones, and through
// case_prefix how the arms for values are told apart between parts.
BashTables bash_tables(const CompletionFacts &facts, const std::string &function, const std::string &head,
                       const std::string &case_prefix) {
  BashTables out;
  std::vector<std::string> longs, shorts, forms, again, offer, excl, what, pattern, used;
  std::string &values = out.values;
  bool &commands = out.commands;
  // Every pass adds exactly one entry to each of the nine lists. The index k is what the script
  // uses to find an option's data in all of them, so an entry left out would shift the data of the
  // options after it.
  for (size_t k = 0; k < facts.options.size(); ++k) {
    const CompletedOption &o = facts.options[k];
    longs.push_back(sh_quote(o.long_name));
    // An option without a letter still gets an entry, an empty one, which the script's search by
    // letter never matches.
    shorts.push_back(sh_quote(o.letter ? std::string(1, o.letter) : ""));
    // The script acts on these numbers: with 1 the option takes the next word as its argument,
    // with 2 it does not, so the next word is read on its own.
    forms.push_back(o.form == ArgForm::none ? "0" : o.form == ArgForm::required ? "1" : "2");
    again.push_back(o.repeatable ? "1" : "0");
    offer.push_back(o.offered ? "1" : "0");
    std::string ex;
    // The excluded options are given by their index in the same list. Indexes 1 and 4 become the
    // single quoted word "1 4", which the script splits again by using ${excl[k]} without quotes.
    for (size_t j : o.excludes) ex += (ex.empty() ? "" : " ") + std::to_string(j);
    excl.push_back(sh_quote(ex));
    // The value of the enum is the index into this list, so the words must stand in the order of
    // ArgCompletion's members: files has the value 2 and gives file. A member added or moved there
    // needs the same change here.
    const char *kinds[] = {"none", "values", "file", "dir", "glob", "command"};
    // An option that takes no argument is written as none whatever its completion says.
    what.push_back(o.form == ArgForm::none ? "none" : kinds[static_cast<int>(o.argument.what)]);
    // A command counts just for an option that takes an argument, so that the helper function is
    // not put into a script that has no use for it.
    const bool command = o.form != ArgForm::none && o.argument.what == ArgCompletion::command;
    pattern.push_back(sh_quote(command ? o.argument.command : o.argument.pattern));
    // One such option is enough to need the helper, so the mark stays set for the rest of the
    // loop.
    commands = commands || command;
    // The script sets an entry to 1 when it meets the option. Writing the zeros with the other
    // tables also clears the marks when a command's tables replace the global ones.
    used.push_back("0");
    if (o.form != ArgForm::none && o.argument.what == ArgCompletion::values) {
      // The label is the prefix and the index: option 3 of the second command gets the arm 2.3),
      // and without commands simply 3). The two variables are left for the script to expand, while
      // the values are written out quoted.
      values += "          " + case_prefix + std::to_string(k) + ") " + function + "__words \"$cur\" \"$prefix\"";
      for (const std::string &v : o.values) values += " " + sh_quote(v);
      values += " ;;\n";
    }
  }
  out.tables = table(head, "long", longs) + table(head, "short", shorts) + table(head, "form", forms) +
               table(head, "again", again) + table(head, "offer", offer) + table(head, "excl", excl) +
               table(head, "what", what) + table(head, "pattern", pattern) + table(head, "used", used);
  return out;
}

// What the words that are no options complete to: file, dir or nothing ('').
std::string operand_what(const CompletionFacts &facts) {
  // The two quotes are shell text for an empty word. They make the script's test -n '' false, so
  // that no files are offered for a word that is no option.
  if (!facts.operands) return "''";
  // Any completion other than directories comes out as file.
  return facts.operand_completion == ArgCompletion::directories ? "dir" : "file";
}

}  // namespace

// Builds the script in one of two shapes. Without commands the tables stand in the completion
// function itself. With commands they move into a function that loads the tables of one part at a
// time, and the pieces for the command word are added. Both shapes end in the same template,
// kScript.
std::string write_bash(const DocProgram &program) {
  const CompletionFacts facts = completion_facts(program);
  const std::string function = completion_function(program.name);
  const std::map<std::string, std::string> names = {{"F", function}};
  const bool scoped = !facts.commands.empty();
  // With commands the lines are plain assignments, since a local in the scope function would be
  // gone when that function returns. The global options are part 0 there, so their arms are
  // labelled 0.0, 0.1 and so on.
  BashTables global = bash_tables(facts, function, scoped ? "      " : "  local -a ", scoped ? "0." : "");
  std::string tables, values = global.values, operands = operand_what(facts);
  bool commands = global.commands;
  // The marks that matter just for programs with commands are given empty text, which leaves the
  // simple script without any trace of them.
  std::map<std::string, std::string> scope_parts = {
      {"SCOPE_FUNCTIONS", ""}, {"COMMAND_WORD", ""}, {"COMMAND_NAMES", ""}, {"VALUE_SCOPE", ""}};
  if (!scoped) {
    tables = global.tables;
    // The template has a newline after @TABLES@, so the last one is dropped here. There is always
    // one to drop, as the nine assignments are written even for no options.
    tables.pop_back();
  } else {
    // Part 0 of the scope function. Besides the tables it sets operand_what, so that loading a
    // part also replaces what its operands complete to.
    std::string scopes = "    0)\n" + global.tables + "      operand_what=" + operands + "\n      ;;";
    std::string entering, command_names;
    for (size_t n = 0; n < facts.commands.size(); ++n) {
      const CompletedCommand &command = facts.commands[n];
      // Commands count from 1 because 0 stands for the global options; the first command is part
      // 1.
      const std::string number = std::to_string(n + 1);
      // Indexes start at 0 again in every part, so option 0 of the first command and of the second
      // differ just by their prefix, 1.0 and 2.0.
      BashTables own = bash_tables(command.facts, function, "      ", number + ".");
      scopes += "\n    " + number + ")\n" + own.tables + "      operand_what=" + operand_what(command.facts) +
                "\n      ;;";
      values += own.values;
      // The helper function is written once for the whole script, so a single option in any part
      // is enough to ask for it.
      commands = commands || own.commands;
      // The arm sets nothing but the number; the entering function then loads the tables of that
      // number after its case.
      entering += "    " + sh_quote(command.name) + ") scope=" + number + " ;;\n";
      command_names += (command_names.empty() ? "" : " ") + sh_quote(command.name);
    }
    // The list of commands is not empty on this branch, so there is a newline to drop.
    entering.pop_back();
    tables = fill_script(kScopeTables, names);
    // What an operand completes to now depends on the part, so the script gets a variable to read
    // while it runs instead of a fixed word.
    operands = "\"$operand_what\"";
    // Replaces the empty texts set above. The "$scope." in front of $arg makes the script look up
    // 2.3 for option 3 of the second command, which matches the labels written by bash_tables().
    scope_parts = {{"SCOPE_FUNCTIONS",
                    fill_script(kScopeFunctions, {{"F", function}, {"SCOPES", scopes}, {"COMMANDS", entering}})},
                   {"COMMAND_WORD", fill_script(kCommandWord, names)},
                   {"COMMAND_NAMES", fill_script(kCommandNames, {{"F", function}, {"NAMES", command_names}})},
                   {"VALUE_SCOPE", "$scope."}};
  }
  // The template ends the line of @VALUES@ itself, and with no values there is nothing to drop.
  if (!values.empty()) values.pop_back();
  // With no values at all, an arm that matches anything and does nothing fills the case. The
  // program's name is prepared in two ways: as part of a # line for PROGRAM and as a quoted shell
  // word for COMMAND, where it is the argument of complete.
  std::map<std::string, std::string> parts = {
      {"TABLES", tables},
      {"COMMAND_FUNCTION", commands ? fill_script(kCommandFunction, names) : ""},
      {"COMMAND_CASE", commands ? fill_script(kCommandCase, names) : ""},
      {"VALUES", values.empty() ? "          *) ;;" : values},
      {"OPERANDS", operands},
      {"PROGRAM", script_comment(program.name)},
      {"SOURCE", script_comment(program.source)},
      {"COMMAND", sh_quote(program.name)},
      {"F", function}};
  // insert keeps an entry that is already there, so the names in the two maps must stay different
  // for the scope parts to arrive.
  parts.insert(scope_parts.begin(), scope_parts.end());
  return fill_script(kScript, parts);
}
