// What the shell completions know of a program.
#include "completion.h"

#include <cctype>
#include <memory>

#include "argsdef.h"

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for the negative values
// that a plain char may hold.
std::string lower(const std::string &text) {
  std::string out = text;
  for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Sharing a group excludes, and so does belonging to two different modes; an option without a mode
// is excluded by its group alone. The test gives the same answer with a and b swapped.
bool excludes(const argwright_option &a, const argwright_option &b) {
  if (a.group_name && b.group_name && *a.group_name == *b.group_name) return true;
  return a.mode_name && b.mode_name && *a.mode_name != *b.mode_name;
}

}  // namespace

ArgCompletion completion_of_label(const std::string &label) {
  std::string word = lower(label);
  // CONFIG_FILE is "config_file" here and is cut to "file". A separator at position 0 does not
  // cut, so "_file" stays whole and completes to nothing.
  const size_t sep = word.find_last_of("_-");
  if (sep != std::string::npos && sep > 0) word = word.substr(sep + 1);
  for (const char *files : {"file", "filename", "files", "path", "pathname", "paths"})
    if (word == files) return ArgCompletion::files;
  for (const char *dirs : {"dir", "dirs", "directory", "directories"})
    if (word == dirs) return ArgCompletion::directories;
  return ArgCompletion::nothing;
}

std::string completion_function(const std::string &program) {
  std::string name = "_";
  for (char c : program) name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_';
  return name;
}

// "my-tool.2" gives "_my-tool.2" here, while completion_function gives "_my_tool_2".
std::string zsh_function(const std::string &program) {
  std::string name = "_";
  for (char c : program)
    name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '+' || c == '-' ? c : '_';
  return name;
}

CompletionFacts completion_facts(const DocProgram &program) {
  CompletionFacts facts;
  const std::vector<const argwright_option *> &all = program.view.options();
  // Options that strict_hidden leaves out of every help are left out here too.
  std::vector<const argwright_option *> options;
  for (const argwright_option *opt : all)
    if (!(opt->is_hidden && program.settings.strict_hidden)) options.push_back(opt);

  // Where each option's entry is: a negatable flag's "no-" form follows it.
  std::vector<size_t> at;
  for (const argwright_option *opt : options) {
    // Taken before the push, so at[i] is the index of the option's plain entry in facts.options,
    // which differs from i once a negatable flag has added a second entry.
    at.push_back(facts.options.size());
    CompletedOption c;
    c.letter = opt->short_name;
    c.long_name = printed_text(*opt->long_name);
    c.summary = one_line(printed_text(*opt->description));
    c.offered = !opt->is_hidden;
    c.repeatable = opt->is_multiple;
    if (takes_argument(*opt)) {
      c.form = opt->arg_optional ? ArgForm::optional : ArgForm::required;
      c.label = printed_text(opt->type_label ? *opt->type_label : option_kind(opt->kind).placeholder);
      c.values = program_values(*opt);
      // A choice from the command line wins over the accepted values, and these win over the type
      // label. The placeholder of the kind is shown as the label but does not decide what the
      // argument completes to.
      auto chosen = program.arg_choices.find(c.long_name);
      if (chosen != program.arg_choices.end())
        c.argument = chosen->second;
      else if (!c.values.empty())
        c.argument.what = ArgCompletion::values;
      else if (opt->type_label)
        c.argument.what = completion_of_label(c.label);
    }
    // A flag that may be set on and off again, or an option whose last value wins, may be
    // given again.
    c.repeatable = c.repeatable || opt->negatable || opt->last_wins;
    facts.options.push_back(c);
    if (opt->negatable) {
      // The plain entry is already stored as a copy, so c can be turned into the "no-" form. It
      // has no letter of its own, and substr(3) takes the new prefix off again: "no-color" is
      // summed up as "negates --color".
      c.letter = 0;
      c.long_name = "no-" + c.long_name;
      c.summary = "negates --" + c.long_name.substr(3);
      facts.options.push_back(c);
    }
  }
  // Adding the bool negatable extends a range by one, over the "no-" entry. With a negatable
  // option 0 and a plain option 1, at is {0, 2}: entries 0 and 1 each exclude 2, and entry 2
  // excludes 0 and 1. The test i != j keeps a flag from excluding itself and its own negation.
  for (size_t i = 0; i < options.size(); ++i)
    for (size_t j = 0; j < options.size(); ++j)
      if (i != j && excludes(*options[i], *options[j]))
        for (size_t from = at[i]; from <= at[i] + options[i]->negatable; ++from)
          for (size_t to = at[j]; to <= at[j] + options[j]->negatable; ++to)
            facts.options[from].excludes.push_back(to);

  for (const std::unique_ptr<CommandProgram> &command : command_programs(program)) {
    const Command &c = command->command;
    CompletedCommand entry{c.name, command_summary(c), c.var_name, completion_facts(command->program)};
    // The recursive call ran with the parent's settings and may have taken its operands from
    // unnamed_options, so the command's own type label replaces all three operand fields.
    entry.facts.operands = c.type_label.has_value();
    entry.facts.operand_label = c.type_label ? printed_text(*c.type_label) : "";
    entry.facts.operand_completion = completion_of_label(entry.facts.operand_label) == ArgCompletion::directories
                                         ? ArgCompletion::directories
                                         : ArgCompletion::files;
    facts.commands.push_back(std::move(entry));
  }
  if (program.settings.unnamed_options && facts.commands.empty()) {
    facts.operands = true;
    facts.operand_label = printed_text(*program.settings.unnamed_options);
    // A label for anything but directories leaves the default, files.
    if (completion_of_label(facts.operand_label) == ArgCompletion::directories)
      facts.operand_completion = ArgCompletion::directories;
  }
  return facts;
}
