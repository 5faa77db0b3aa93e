// The zsh completion of a program: one _arguments call with an entry per option form, giving
// its description, the options it excludes, and what its argument completes to.
#include <cctype>
#include <cstring>
#include <optional>
#include <set>

#include "completion.h"
#include "doc_program.h"
#include "shell_quote.h"

namespace {

const char *const kScript = R"(#compdef @COMMAND@
# zsh completion for @PROGRAM@: written by argwright-doc from @SOURCE@: edit the description,
# not this file. It goes into a directory of $fpath as the file @F@, or is sourced by hand
# after compinit.

@COMMAND_FUNCTION@@F@() {
@BODY@
}

if [[ $funcstack[1] == @F@ ]]; then
  @F@ "$@"
else
  compdef @F@ @QUOTED_COMMAND@
fi
)";

// Only in the scripts of programs with an option that completes to a command's lines.
const char *const kCommandFunction =
    R"(# The lines that the command numbered by the last argument writes, run by sh with the word
# at the cursor as $1 and in ARGWRIGHT_WORD, its standard error dropped; the other arguments
# are those that _arguments gives for compadd. The word is handed over as data and never
# evaluated, and compadd quotes each line as a word.
@F@__command() {
  local -a commands lines
  commands=(@COMMANDS@)
  lines=("${(@f)$(ARGWRIGHT_WORD=$PREFIX sh -c "$commands[$argv[-1]]" sh "$PREFIX" 2>/dev/null)}")
  lines=(${lines:#})
  compadd "${(@)argv[1,-2]}" -a lines
}

)";

// A text inside an option's entry for _arguments, where _arguments gives meaning to a
// colon, to brackets and to the backslash itself.
std::string argument_text(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ':' || c == '[' || c == ']') out += '\\';
    out += c;
  }
  return out;
}

// An option name in an entry, where _arguments also reads '+', '=' and a '-' after the name
// as the form of the argument, and parentheses as an exclusion list.
std::string option_name(const std::string &name) {
  const size_t dashes = name.find_first_not_of('-');
  std::string out = name.substr(0, dashes);
  for (size_t i = dashes; i < name.size(); ++i) {
    const char c = name[i];
    if (std::strchr("\\:[]()+= ", c) || (c == '-' && i + 1 == name.size())) out += '\\';
    out += c;
  }
  return out;
}

// An option name in an exclusion list, which ends at the first ')' and at a blank whatever
// comes before them: a name holding one is left out (absent). A colon stays as it is there.
std::optional<std::string> excluded_name(const std::string &name) {
  std::string out;
  for (char c : name) {
    if (c == ')' || std::isspace(static_cast<unsigned char>(c))) return std::nullopt;
    if (std::strchr("\\[](+=", c)) out += '\\';
    out += c;
  }
  return out;
}

// The word of #compdef, which compinit splits at blanks without quoting, reading a word
// with '=' as a command and its service and one that starts with '-' as an option: those
// characters as '_', so the line names this program and no other.
std::string compdef_word(const std::string &name) {
  std::string out = name;
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c <= ' ' || c == 0x7F || c == '=' || (i == 0 && c == '-')) out[i] = '_';
  }
  return out;
}

// One word of a value list, "(a b)": every character but letters, digits and a few safe ones
// backslash-escaped. _arguments takes the escaped colons of an entry (\:) first, then
// splits the list like shell words, so that one backslash serves both.
std::string list_word(const std::string &value) {
  if (value.empty()) return "''";
  std::string out;
  for (char c : value) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && std::string("_-./,+=%@").find(c) == std::string::npos)
      out += '\\';
    out += c;
  }
  return out;
}

// A text inside double quotes in an action, which _arguments evaluates.
std::string action_string(const std::string &text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
    if (c == ':') out += '\\';
    out += c;
  }
  return out + "\"";
}

// What the argument completes to; command is the number of the option's command in the
// script's list, for ArgCompletion::command.
std::string action(const CompletedOption &o, const std::string &function, size_t command) {
  switch (o.argument.what) {
    case ArgCompletion::command:
      return function + "__command " + std::to_string(command);
    case ArgCompletion::values: {
      std::string list = "(";
      for (size_t i = 0; i < o.values.size(); ++i) list += (i ? " " : "") + list_word(o.values[i]);
      return list + ")";
    }
    case ArgCompletion::files:
      return "_files";
    case ArgCompletion::directories:
      return "_files -/";
    case ArgCompletion::pattern:
      return "_files -g " + action_string(o.argument.pattern);
    case ArgCompletion::nothing:
      break;
  }
  return " ";
}

std::vector<std::string> forms(const CompletedOption &o) {
  std::vector<std::string> names;
  if (o.letter) names.push_back(std::string("-") + o.letter);
  names.push_back("--" + o.long_name);
  return names;
}

// The body of the function of a program with commands: _arguments reads the global options
// up to the command word (@GLOBAL@), which completes to the commands with their descriptions
// (@NAMES@); on the words from it on (words[1] the command word) each command's own
// _arguments (@COMMANDS@) reads its options and operands.
const char *const kCommandsBody = R"(  local curcontext=$curcontext state state_descr line ret=1
  typeset -A opt_args
  _arguments -C -s -S :@GLOBAL@ \
    '(-): :->command' \
    '(-)*:: :->options' && ret=0
  case $state in
    command)
      local -a commands
      commands=(@NAMES@)
      _describe -t commands command commands && ret=0
      ;;
    options)
      case $words[1] in
@COMMANDS@
      esac
      ;;
  esac
  return ret)";

// The entries of _arguments for the options and operands of one part of the command line,
// each quoted and after a line break and indent; commands collects the commands of the options
// whose arguments complete to their lines.
std::string argument_entries(const CompletionFacts &facts, const std::string &function,
                             std::vector<std::string> &commands, const std::string &indent) {
  std::vector<std::string> entries;
  for (const CompletedOption &o : facts.options) {
    if (o.form != ArgForm::none && o.argument.what == ArgCompletion::command) commands.push_back(o.argument.command);
    std::set<std::string> excluded;
    if (!o.repeatable)
      for (const std::string &name : forms(o))
        if (auto word = excluded_name(name)) excluded.insert(*word);
    for (size_t j : o.excludes)
      for (const std::string &name : forms(facts.options[j]))
        if (auto word = excluded_name(name)) excluded.insert(*word);
    std::string head = o.offered ? "" : "!";
    if (!excluded.empty()) {
      head += "(";
      bool first = true;
      for (const std::string &name : excluded) {
        head += (first ? "" : " ") + name;
        first = false;
      }
      head += ")";
    }
    if (o.repeatable) head += "*";
    std::string arg;
    if (o.form != ArgForm::none)
      arg = std::string(o.form == ArgForm::optional ? "::" : ":") + argument_text(o.label) + ":" + action(o, function, commands.size());
    const std::string explanation = "[" + argument_text(o.summary) + "]";
    if (o.letter) {
      const char *mark = o.form == ArgForm::none ? "" : o.form == ArgForm::required ? "+" : "-";
      entries.push_back(head + option_name(std::string("-") + o.letter) + mark + explanation + arg);
    }
    const char *mark = o.form == ArgForm::none ? "" : o.form == ArgForm::required ? "=" : "=-";
    entries.push_back(head + option_name("--" + o.long_name) + mark + explanation + arg);
  }
  if (facts.operands)
    entries.push_back("*:" + argument_text(facts.operand_label) + ":" +
                    (facts.operand_completion == ArgCompletion::directories ? "_files -/" : "_files"));
  std::string lines;
  for (const std::string &one : entries) lines += " \\\n" + indent + sh_quote(one);
  return lines;
}

}  // namespace

std::string write_zsh(const DocProgram &program) {
  const CompletionFacts facts = completion_facts(program);
  const std::string function = zsh_function(program.name);
  std::vector<std::string> commands;
  const std::string global = argument_entries(facts, function, commands, "    ");
  std::string body = "  _arguments -s -S :" + global;
  if (!facts.commands.empty()) {
    std::string names, cases;
    for (const CompletedCommand &command : facts.commands) {
      const std::string described = command.summary.empty() ? command.name : command.name + ":" + command.summary;
      names += (names.empty() ? "" : " ") + sh_quote(described);
      cases +=
          (cases.empty() ? "" : "\n") + ("        " + sh_quote(command.name) + ")\n") +
          "          _arguments -s -S :" + argument_entries(command.facts, function, commands, "            ") +
          " && ret=0\n          ;;";
    }
    body = fill_script(kCommandsBody, {{"GLOBAL", global}, {"NAMES", names}, {"COMMANDS", cases}});
  }
  std::string quoted;
  for (const std::string &command : commands) quoted += (quoted.empty() ? "" : " ") + sh_quote(command);
  return fill_script(
      kScript, {{"BODY", body},
                {"COMMAND_FUNCTION",
                 commands.empty() ? "" : fill_script(kCommandFunction, {{"F", function}, {"COMMANDS", quoted}})},
                {"PROGRAM", script_comment(program.name)},
                {"SOURCE", script_comment(program.source)},
                {"COMMAND", compdef_word(program.name)},
                {"QUOTED_COMMAND", sh_quote(program.name)},
                {"F", function}});
}
