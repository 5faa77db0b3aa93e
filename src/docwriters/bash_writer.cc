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

@COMMAND_FUNCTION@@F@() {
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
    if [[ $word == -- ]]; then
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
        case $arg in
@VALUES@
        esac
        ;;
      file | dir | glob) @F@__files "${what[arg]}" "${pattern[arg]}" "$cur" "$prefix" ;;
@COMMAND_CASE@    esac
    return 0
  fi

  # A word that is no option.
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

const char *const kCommandCase =
    "      command) @F@__command \"${pattern[arg]}\" \"$cur\" \"$prefix\" ;;\n";

std::string table(const char *name, const std::vector<std::string> &words) {
  std::string out = "  local -a " + std::string(name) + "=(";
  for (size_t i = 0; i < words.size(); ++i) out += (i ? " " : "") + words[i];
  return out + ")\n";
}

}  // namespace

std::string write_bash(const DocProgram &program) {
  const CompletionFacts facts = completion_facts(program);
  const std::string function = completion_function(program.name);
  std::vector<std::string> longs, shorts, forms, again, offer, excl, what, pattern, used;
  std::string values;
  bool commands = false;
  for (size_t k = 0; k < facts.options.size(); ++k) {
    const CompletedOption &o = facts.options[k];
    longs.push_back(sh_quote(o.long_name));
    shorts.push_back(sh_quote(o.letter ? std::string(1, o.letter) : ""));
    forms.push_back(o.form == ArgForm::none ? "0" : o.form == ArgForm::required ? "1" : "2");
    again.push_back(o.repeatable ? "1" : "0");
    offer.push_back(o.offered ? "1" : "0");
    std::string ex;
    for (size_t j : o.excludes) ex += (ex.empty() ? "" : " ") + std::to_string(j);
    excl.push_back(sh_quote(ex));
    const char *kinds[] = {"none", "values", "file", "dir", "glob", "command"};
    what.push_back(o.form == ArgForm::none ? "none" : kinds[static_cast<int>(o.argument.what)]);
    const bool command = o.form != ArgForm::none && o.argument.what == ArgCompletion::command;
    pattern.push_back(sh_quote(command ? o.argument.command : o.argument.pattern));
    commands = commands || command;
    used.push_back("0");
    if (o.form != ArgForm::none && o.argument.what == ArgCompletion::values) {
      values += "          " + std::to_string(k) + ") " + function + "__words \"$cur\" \"$prefix\"";
      for (const std::string &v : o.values) values += " " + sh_quote(v);
      values += " ;;\n";
    }
  }
  std::string tables = table("long", longs) + table("short", shorts) + table("form", forms) +
                       table("again", again) + table("offer", offer) + table("excl", excl) + table("what", what) +
                       table("pattern", pattern) + table("used", used);
  tables.pop_back();
  if (!values.empty()) values.pop_back();
  std::string operands = "''";
  if (facts.operands) operands = facts.operand_completion == ArgCompletion::directories ? "dir" : "file";
  const std::map<std::string, std::string> names = {{"F", function}};
  return fill_script(kScript, {{"TABLES", tables},
                               {"COMMAND_FUNCTION", commands ? fill_script(kCommandFunction, names) : ""},
                               {"COMMAND_CASE", commands ? fill_script(kCommandCase, names) : ""},
                               {"VALUES", values.empty() ? "          *) ;;" : values},
                               {"OPERANDS", operands},
                               {"PROGRAM", script_comment(program.name)},
                               {"SOURCE", script_comment(program.source)},
                               {"COMMAND", sh_quote(program.name)},
                               {"F", function}});
}
