// The option model: registry, operations, option rules, completion and messages.
#include "model.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "bug.h"
#include "model_warnings.h"
#include "text_utils.h"

void Registry::reset() { *this = Registry(); }

// ---------------------------------------------------------------------------------------
// Definers and adders

int argwright_define_package(Registry &model, const std::string &text) {
  model.argwright_package = text;
  return 0;
}

int argwright_define_version(Registry &model, const std::string &text) {
  model.argwright_version = text;
  return 0;
}

int argwright_define_purpose(Registry &model, const std::string &text) {
  model.argwright_purpose = text;
  return 0;
}

int argwright_define_description(Registry &model, const std::string &text) {
  model.argwright_description = text;
  return 0;
}

int argwright_define_usage(Registry &model, const std::string &text) {
  model.argwright_usage = text;
  return 0;
}

int argwright_define_versiontext(Registry &model, const std::string &text) {
  model.argwright_versiontext = text;
  return 0;
}

int argwright_add_group(Registry &model, const std::string &name, const opt_text &description, int required) {
  Group group;
  group.description = description.value_or("");
  group.is_required = required != 0;
  return model.argwright_groups.emplace(name, group).second ? 0 : 1;
}

int argwright_add_mode(Registry &model, const std::string &name, const opt_text &description) {
  Mode mode;
  mode.description = description.value_or("");
  return model.argwright_modes.emplace(name, mode).second ? 0 : 1;
}

namespace {

bool is_command_name(const std::string &name) {
  if (name.empty() || name[0] == '-') return false;
  for (unsigned char c : name)
    if (!(c < 128 && (std::isalnum(c) || c == '-' || c == '_'))) return false;
  return true;
}

// The words of C and C++ that cannot name a member of a structure.
bool is_reserved_word(const std::string &word) {
  static const char *const words[] = {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
      "char", "char16_t", "char32_t", "char8_t", "class", "compl", "concept", "const", "const_cast", "consteval",
      "constexpr", "constinit", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
      "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
      "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not",
      "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
      "reinterpret_cast", "requires", "restrict", "return", "short", "signed", "sizeof", "static",
      "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
      "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
      "wchar_t", "while", "xor", "xor_eq"};
  for (const char *w : words)
    if (word == w) return true;
  return false;
}

// The words that the generated code of a program with commands uses itself where a command's
// identifier goes: the members command, inputs and inputs_num of its structure, the function
// P_command_name beside the constants P_command_C, and the arrays S_full_help and
// S_detailed_help beside the help arrays S_C_help of the commands.
bool is_taken_by_program(const std::string &word) {
  return word == "command" || word == "inputs" || word == "inputs_num" || word == "name" || word == "full" ||
         word == "detailed";
}

}  // namespace

int argwright_add_command(Registry &model, const std::string &name, Command *&out) {
  if (!is_command_name(name)) return 2;
  for (const auto &command : model.commands)
    if (command->name == name) return 1;
  auto command = std::make_unique<Command>();
  command->name = name;
  command->source_file = model.argwright_input_filename ? &*model.argwright_input_filename : nullptr;
  command->model = std::make_unique<Registry>();
  command->model->program = &model;
  command->model->argwright_input_filename = model.argwright_input_filename;
  // The automatic options of a command: its help option only, when the program has one.
  command->model->automatic_options = [&model](const opt_text &) {
    AutomaticOptions automatic = model.automatic_options ? model.automatic_options(model.current_args) : AutomaticOptions{};
    automatic.version = false;
    return automatic;
  };
  out = command.get();
  model.commands.push_back(std::move(command));
  return 0;
}

void argwright_set_section(Registry &model, const std::string &name, const opt_text &description) {
  model.current_section = name;
  model.current_section_desc = description;
}

void argwright_set_text(Registry &model, const opt_text &text) {
  opt_text &current = model.current_text;
  if (!text) {
    current.reset();
  } else if (current) {
    *current += *text;
  } else {
    current = text;
  }
}

void argwright_set_args(Registry &model, const opt_text &text) { model.current_args = text; }

// ---------------------------------------------------------------------------------------
// The option list and its clash index. The list is searched from the front and the first
// clashing record decides; the index remembers each name's and letter's first position.

void OptionIndex::add(const argwright_option &opt, long position) {
  if (opt.long_name) long_names.emplace(*opt.long_name, position);
  unsigned char letter = static_cast<unsigned char>(opt.short_name);
  if (letter != 0 && !letter_used[letter]) {
    letter_used[letter] = true;
    letters[letter] = position;
  }
}

int argwright_has_option(const Registry &model, const std::string &long_name, char short_name) {
  const OptionIndex &index = model.option_index;
  auto by_name = index.long_names.find(long_name);
  unsigned char letter = static_cast<unsigned char>(short_name);
  bool by_letter = letter != 0 && index.letter_used[letter];
  if (by_name != index.long_names.end() && (!by_letter || by_name->second <= index.letters[letter]))
    return ARGWRIGHT_REQ_LONG_OPTION;
  return by_letter ? ARGWRIGHT_REQ_SHORT_OPTION : 0;
}

int argwright_has_option(const Registry &model, const argwright_option &opt) {
  return argwright_has_option(model, opt.long_name.value_or(""), opt.short_name);
}

int argwright_add_option(Registry &model, std::unique_ptr<argwright_option> &opt) {
  if (int rc = argwright_has_option(model, *opt); rc != 0) return rc;
  model.option_index.add(*opt, model.option_index.next_back++);
  model.argwright_options.push_back(std::move(opt));
  return 0;
}

void argwright_insert_option_front(Registry &model, std::unique_ptr<argwright_option> opt) {
  model.option_index.add(*opt, model.option_index.next_front--);
  model.argwright_options.push_front(std::move(opt));
}

// ---------------------------------------------------------------------------------------
// The option rules. A record from an option statement passes argwright_check_option, one made
// for the tool (the automatic options) argwright_create_option; the rules both apply are
// written once, below, in the order both apply them.

bool check_numeric_validity(const std::string &written, int kind) {
  const std::string value = option_kind(kind).plain_number(written);
  const char *text = value.c_str();
  char *end = nullptr;
  switch (option_kind(kind).family) {
    case KindFamily::integer:
      errno = 0;
      std::strtol(text, &end, 0);
      return *end == '\0';
    case KindFamily::floating:
      std::strtod(text, &end);
      return *end == '\0';
    default:
      return true;
  }
}

bool check_values(const AcceptedValues &values, int kind) {
  for (const std::string &value : values)
    if (!check_numeric_validity(value, kind)) return false;
  return true;
}

namespace {

// The record's group must exist; it gives the record its description.
int link_group(const Registry &model, argwright_option &opt) {
  auto group = model.argwright_groups.find(*opt.group_name);
  if (group == model.argwright_groups.end()) return ARGWRIGHT_GROUP_UNDEFINED;
  opt.group_description = group->second.description;
  return 0;
}

int link_mode(const Registry &model, argwright_option &opt) {
  auto mode = model.argwright_modes.find(*opt.mode_name);
  if (mode == model.argwright_modes.end()) return ARGWRIGHT_MODE_UNDEFINED;
  opt.mode_description = mode->second.description;
  return 0;
}

// An option belongs to a group or to a mode, not to both.
int check_group_and_mode(const argwright_option &opt) {
  return opt.group_name && opt.mode_name ? ARGWRIGHT_BUG_FOUND : 0;
}

// Accepted values make an option without a type a string option; the default and the
// values must be numbers of the kind, and the default one of the values.
int check_argument(argwright_option &opt) {
  if (opt.accepted_values && opt.kind == ARG_NO) opt.kind = ARG_STRING;
  opt.has_default = opt.default_value ? 1 : 0;
  if (opt.default_value) {
    if (!check_numeric_validity(*opt.default_value, opt.kind)) return ARGWRIGHT_INVALID_DEFAULT_VALUE;
    if (opt.accepted_values && !opt.accepted_values->contains(*opt.default_value))
      return ARGWRIGHT_INVALID_DEFAULT_VALUE;
  }
  if (opt.accepted_values && !check_values(*opt.accepted_values, opt.kind)) return ARGWRIGHT_INVALID_NUMERIC_VALUE;
  return 0;
}

// Whether options named help and version are the tool's own, as the tool's settings and the
// args statement read so far say.
AutomaticOptions automatic_options(const Registry &model) {
  return model.automatic_options ? model.automatic_options(model.current_args) : AutomaticOptions{};
}

bool has_line_break(const opt_text &text) { return text && text->find_first_of("\r\n") != std::string::npos; }

}  // namespace

int argwright_check_option(Registry &model, argwright_option &opt, bool groupoption, bool modeoption) {
  if (!opt.long_name || opt.long_name->empty() || !opt.description) return ARGWRIGHT_BUG_FOUND;

  if (*opt.long_name == "help" && automatic_options(model).help) return ARGWRIGHT_HELP_REDEFINED;
  if (*opt.long_name == "version" && automatic_options(model).version) return ARGWRIGHT_VERSION_REDEFINED;

  opt.section_name = model.current_section;
  opt.section_description = model.current_section_desc;

  opt.leading_text = model.current_text;
  argwright_set_text(model, std::nullopt);

  if (opt.group_name) {
    if (!groupoption) return ARGWRIGHT_GROUP_NOT_GROUPOPTION;
    opt.is_required = 0;
    opt.required_explicit = true;
    if (int rc = link_group(model, opt); rc != 0) return rc;
  } else if (groupoption) {
    return ARGWRIGHT_MISSING_GROUP;
  }

  if (opt.mode_name) {
    if (!modeoption) return ARGWRIGHT_MODE_NOT_MODEOPTION;
    if (int rc = link_mode(model, opt); rc != 0) return rc;
  } else if (modeoption) {
    return ARGWRIGHT_MISSING_MODE;
  }

  if (int rc = check_group_and_mode(opt); rc != 0) return rc;

  if (opt.kind == ARG_FLAG) {
    if (opt.flag_default < 0) return ARGWRIGHT_NOT_GIVEN_FLAG_DEFAULT;
    if (opt.default_value || opt.is_multiple || opt.arg_optional || opt.type_label || opt.accepted_values ||
        opt.required_explicit)
      return ARGWRIGHT_NOT_REQUESTED_TYPE;
    opt.is_required = 0;
    opt.required_explicit = true;
  } else if (opt.flag_default >= 0) {
    return ARGWRIGHT_NOT_REQUESTED_TYPE;
  }

  if (option_kind(opt.kind).family == KindFamily::enumerated && !opt.accepted_values)
    return ARGWRIGHT_NOT_VALID_SPECIFICATION;
  if (int rc = check_argument(opt); rc != 0) return rc;

  // An option without an argument stores nothing, so a default given to it (a type word
  // forgotten, most likely) has no effect.
  if (opt.kind == ARG_NO && opt.default_value)
    yyerror(opt, "warning: option '" + *opt.long_name + "' takes no argument: its default value is ignored");
  // A variable's name goes into the program as it stands, and getenv finds no empty name nor
  // one with '='.
  if (opt.env_name && (opt.env_name->empty() || opt.env_name->find_first_of("=\\\"\n") != std::string::npos)) {
    yyerror(opt, "warning: option '" + *opt.long_name + "': env \"" + *opt.env_name +
                     "\" cannot name an environment variable: it is ignored");
    opt.env_name.reset();
  }

  // Names, values and labels go into C string literals and option tables as they are; a line
  // break (which help texts turn into an escape) would end the literal.
  if (has_line_break(opt.long_name) || has_line_break(opt.type_label) || has_line_break(opt.default_value) ||
      has_line_break(opt.group_name) || has_line_break(opt.mode_name))
    return ARGWRIGHT_LINE_BREAK;
  if (opt.accepted_values)
    for (const std::string &value : *opt.accepted_values)
      if (has_line_break(value)) return ARGWRIGHT_LINE_BREAK;

  warn_about_option(opt);
  opt.var_name.reset();
  return 0;
}

int argwright_create_option(const Registry &model, std::unique_ptr<argwright_option> &out, const opt_text &long_name, char short_name,
                            const opt_text &description, int kind, int flag_default, int required,
                            const opt_text &default_value, const opt_text &group_value, const opt_text &mode_value,
                            const opt_text &type_label, std::unique_ptr<AcceptedValues> accepted_values,
                            int multiple, int argoptional) {
  out.reset();
  if (!long_name || long_name->empty() || !description) return ARGWRIGHT_BUG_FOUND;

  auto opt = std::make_unique<argwright_option>();
  opt->required_explicit = true;
  opt->long_name = long_name;
  opt->description = description;
  opt->short_name = short_name == '-' ? 0 : short_name;
  opt->kind = kind;
  opt->flag_default = flag_default;
  opt->is_required = required;
  opt->is_multiple = multiple != 0;
  opt->arg_optional = argoptional != 0;
  opt->type_label = type_label;
  opt->section_name = model.current_section;
  opt->section_description = model.current_section_desc;
  opt->group_name = group_value;
  opt->mode_name = mode_value;
  opt->default_value = default_value;
  opt->accepted_values = std::move(accepted_values);

  if (opt->group_name) {
    opt->is_required = 0;
    if (int rc = link_group(model, *opt); rc != 0) return rc;
  }
  if (opt->mode_name)
    if (int rc = link_mode(model, *opt); rc != 0) return rc;
  if (int rc = check_group_and_mode(*opt); rc != 0) return rc;
  if (int rc = check_argument(*opt); rc != 0) return rc;

  opt->var_name.reset();
  out = std::move(opt);
  return 0;
}

// ---------------------------------------------------------------------------------------
// Completion

bool check_dependencies(const Registry &model) {
  bool sound = true;
  for (const auto &opt : model.argwright_options) {
    if (!opt->depends_on) continue;
    if (*opt->depends_on == opt->long_name) {
      yyerror(*opt, "option depends on itself");
      sound = false;
      continue;
    }
    bool found = false;
    for (const auto &other : model.argwright_options)
      if (other->long_name == *opt->depends_on) {
        found = true;
        break;
      }
    if (!found) {
      yyerror(*opt, "option depends on undefined option");
      if (std::string hint = defined_elsewhere(model, "option", *opt->depends_on); !hint.empty())
        yyerror(*opt, "hint: " + hint);
      sound = false;
    }
  }
  return sound;
}

void set_default_required_prop(const Registry &model, argwright_option &opt) {
  if (!opt.required_explicit) opt.is_required = model.default_to_optional ? 0 : 1;
}

void set_default_required_properties(Registry &model) {
  for (auto &opt : model.argwright_options) set_default_required_prop(model, *opt);
}

void canonize_var(argwright_option &opt) {
  std::string name = opt.long_name.value_or("");
  for (char &c : name)
    if (c == '-' || c == '.') c = '_';
  // The stem starts every field name, so it must be a whole C identifier.
  name = c_identifier(name);
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name.insert(0, "_");
  opt.var_name = name;
}

int canonize_vars(Registry &model) {
  for (auto &opt : model.argwright_options) canonize_var(*opt);
  return 0;
}

namespace {

// Adds one automatic option at the front of the list unless its name is taken; a taken
// letter only costs the option its short form.
void add_automatic_option(Registry &model, const char *name, char letter, const char *description) {
  int clash = argwright_has_option(model, name, letter);
  if (clash == ARGWRIGHT_REQ_LONG_OPTION) return;
  std::unique_ptr<argwright_option> opt;
  char short_name = clash == ARGWRIGHT_REQ_SHORT_OPTION || letter == 0 ? '-' : letter;
  if (argwright_create_option(model, opt, std::string(name), short_name, std::string(description), ARG_NO, -1, 0,
                              std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0) != 0)
    ARGWRIGHT_BUG();
  argwright_insert_option_front(model, std::move(opt));
}

// --env-prefix: every option that takes a value, a flag too, without a variable of its own
// gets PREFIX_LONGNAME, upper-cased, with '_' for what an identifier cannot hold (an empty
// prefix: LONGNAME).
void apply_env_prefix(Registry &model, const CompletionSettings &settings) {
  if (!settings.env_prefix) return;
  for (const auto &opt : model.argwright_options) {
    if (opt->kind == ARG_NO || opt->env_name) continue;
    const std::string words =
        settings.env_prefix->empty() ? *opt->long_name : *settings.env_prefix + "_" + *opt->long_name;
    std::string name;
    for (unsigned char c : words)
      name += std::isalnum(c) && c < 128 ? static_cast<char>(std::toupper(c)) : '_';
    opt->env_name = name;
  }
}

void add_automatic_options(Registry &model, const CompletionSettings &settings) {
  bool hidden = false, details = false;
  for (const auto &opt : model.argwright_options) {
    hidden = hidden || opt->is_hidden;
    details = details || (opt->details_text && !(settings.strict_hidden && opt->is_hidden));
  }
  if (!settings.no_version) add_automatic_option(model, "version", 'V', "Print version and exit");
  if (!settings.no_help && !settings.strict_hidden && hidden)
    add_automatic_option(model, "full-help", 0, "Print help, including hidden options, and exit");
  if (!settings.no_help && details)
    add_automatic_option(model, "detailed-help", 0, "Print help, including all details and hidden options, and exit");
  if (!settings.no_help) add_automatic_option(model, "help", 'h', "Print help and exit");
}

// Different names may give the same identifier ("a-b" and "a_b"); the generated header would
// then declare the same field, counter or function twice. A group or mode name that starts
// with a digit gives no identifier at all.
bool names_are_distinct(const Registry &model) {
  std::map<std::string, const argwright_option *> fields;
  for (const auto &opt : model.argwright_options) {
    auto [at, fresh] = fields.emplace(*opt->var_name, opt.get());
    if (!fresh) {
      yyerror(*opt, "option '" + opt->long_name.value_or("") + "' gives the same identifier as option '" +
                        at->second->long_name.value_or("") + "'");
      return false;
    }
  }
  // Each value of an enum option is a constant; two values with one constant could not be told
  // apart (a value written twice is one value).
  for (const auto &opt : model.argwright_options) {
    if (option_kind(opt->kind).family != KindFamily::enumerated || !opt->accepted_values) continue;
    std::map<std::string, std::string> constants;
    for (const std::string &value : *opt->accepted_values) {
      auto [at, fresh] = constants.emplace(c_identifier(canonize_enum(value)), value);
      if (!fresh && at->second != value) {
        yyerror(*opt, "values '" + at->second + "' and '" + value + "' of option '" + opt->long_name.value_or("") +
                          "' give the same identifier");
        return false;
      }
    }
  }
  std::vector<std::string> groups, modes;
  for (const auto &entry : model.argwright_groups) groups.push_back(entry.first);
  for (const auto &entry : model.argwright_modes) modes.push_back(entry.first);
  for (const auto &[kind, names] : {std::pair<const char *, std::vector<std::string>>{"group", groups},
                                    std::pair<const char *, std::vector<std::string>>{"mode", modes}}) {
    std::map<std::string, std::string> seen;
    for (const std::string &name : names) {
      // The identifier a group or mode name gives in the generated code.
      const std::string identifier = c_identifier(canonize_name(name));
      if (!identifier.empty() && identifier[0] >= '0' && identifier[0] <= '9') {
        std::fprintf(stderr, "argwright: %s name '%s' gives no C identifier\n", kind, name.c_str());
        return false;
      }
      auto [at, fresh] = seen.emplace(identifier, name);
      if (!fresh) {
        std::fprintf(stderr, "argwright: %s names '%s' and '%s' give the same identifier\n", kind,
                     at->second.c_str(), name.c_str());
        return false;
      }
    }
  }
  return true;
}

// What completes a program's model and each command's alike: the default required property,
// the dependency check, the automatic options (which belong to no section: a command gets
// --help only, the program its environment variables and all of its automatic options), a
// pending free text made the trailing text of the last option, and the identifier stems,
// which must be distinct. False when a check failed, with its messages printed.
bool complete_options(Registry &model, const CompletionSettings &settings, bool command) {
  model.default_to_optional = settings.default_optional;
  set_default_required_properties(model);
  if (!check_dependencies(model)) return false;
  model.current_section.reset();
  if (command) {
    if (!settings.no_help) add_automatic_option(model, "help", 'h', "Print help and exit");
  } else {
    apply_env_prefix(model, settings);
    add_automatic_options(model, settings);
  }
  if (model.current_text && !model.argwright_options.empty()) {
    model.argwright_options.back()->trailing_text = model.current_text;
    argwright_set_text(model, std::nullopt);
  }
  canonize_vars(model);
  return names_are_distinct(model);
}

// Each command's model is completed like a program's, with one automatic option, --help; the
// program's texts and its version option are the program's. A command's identifier is its
// name with '_' for '-' ('_' before a leading digit, and after a word of C or C++ or one the
// generated code takes for itself), which must be distinct.
int complete_commands(Registry &model, const CompletionSettings &settings) {
  std::map<std::string, const Command *> identifiers;
  for (const auto &command : model.commands) {
    Registry &own = *command->model;
    own.automatic_options = nullptr;
    if (!complete_options(own, settings, true)) return 1;

    std::string identifier = command->name;
    for (char &c : identifier)
      if (c == '-') c = '_';
    if (identifier[0] >= '0' && identifier[0] <= '9') identifier.insert(0, "_");
    if (is_reserved_word(identifier) || is_taken_by_program(identifier)) identifier += "_";
    command->var_name = identifier;
    auto [at, fresh] = identifiers.emplace(identifier, command.get());
    if (!fresh) {
      std::fprintf(stderr, "%s:%d: command '%s' gives the same identifier as command '%s'\n",
                   command->source_file ? command->source_file->c_str() : "argwright", command->source_line,
                   command->name.c_str(), at->second->name.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int complete_model(Registry &model, const CompletionSettings &settings) {
  if (!complete_options(model, settings, false)) return 1;
  if (complete_commands(model, settings) != 0) return 1;

  if (settings.package) model.argwright_package = literal_from_command_line(settings.package->c_str());
  if (settings.version) model.argwright_version = literal_from_command_line(settings.version->c_str());
  return 0;
}

std::string literal_from_command_line(const char *text) {
  std::string out;
  for (const char *p = text; *p; ++p) {
    if (*p == '\\' && p[1]) {
      out += *p++;
    } else if (*p == '\\' || *p == '"') {
      out += '\\';
    }
    out += *p;
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Messages

std::string check_result_message(int code, const argwright_option &opt) {
  switch (code) {
    case ARGWRIGHT_NOT_ENOUGH_MEMORY:
      return "not enough memory";
    case ARGWRIGHT_REQ_LONG_OPTION:
      return "long option redefined '" + opt.long_name.value_or("") + "'";
    case ARGWRIGHT_REQ_SHORT_OPTION:
      return std::string("short option redefined '") + opt.short_name + "'";
    case ARGWRIGHT_BUG_FOUND:
      return "bug found!!";
    case ARGWRIGHT_GROUP_UNDEFINED:
      return "group undefined";
    case ARGWRIGHT_INVALID_DEFAULT_VALUE:
      return "invalid default value";
    case ARGWRIGHT_NOT_REQUESTED_TYPE:
      return "invalid specification for this kind of option";
    case ARGWRIGHT_NOT_GIVEN_FLAG_DEFAULT:
      return "you must specify the default flag status";
    case ARGWRIGHT_GROUP_NOT_GROUPOPTION:
      return "group specification for a non group option";
    case ARGWRIGHT_MISSING_GROUP:
      return "missing group specification";
    case ARGWRIGHT_INVALID_NUMERIC_VALUE:
      return "invalid numeric value";
    case ARGWRIGHT_NOT_VALID_SPECIFICATION:
      return "enum type can only be specified for options with values";
    case ARGWRIGHT_MODE_UNDEFINED:
      return "mode undefined";
    case ARGWRIGHT_MODE_NOT_MODEOPTION:
      return "mode specification for an option not belonging to a mode";
    case ARGWRIGHT_MISSING_MODE:
      return "missing mode specification";
    case ARGWRIGHT_HELP_REDEFINED:
      return "if you want to redefine --help, please use option --no-help";
    case ARGWRIGHT_VERSION_REDEFINED:
      return "if you want to redefine --version, please use option --no-version";
    case ARGWRIGHT_LINE_BREAK:
      return "a line break is not allowed in a name, a value or a type label";
    default:
      return "";
  }
}

namespace {

// The first option of the list that the test holds for, or null.
template <typename Test>
const argwright_option *first_option(const Registry &model, Test test) {
  for (const auto &other : model.argwright_options)
    if (test(*other)) return other.get();
  return nullptr;
}

std::string defined_first(const argwright_option *other, const std::string &what) {
  if (!other) return "";
  return "option '" + other->long_name.value_or("") + "' (line " + std::to_string(other->source_line) + ") has " +
         what + " already";
}

// A flag's state written as its default (default="on").
bool state_as_default(const argwright_option &opt) {
  return opt.default_value && (*opt.default_value == "on" || *opt.default_value == "off");
}

// What a flag was given that flags do not take, in the order the likely mistakes are met.
std::string flag_hint(const argwright_option &opt) {
  if (opt.group_name) return "a group option cannot be a flag; an option without a type takes no argument either";
  if (state_as_default(opt)) return "write: flag " + *opt.default_value;
  if (opt.default_value) return "a flag takes no default value; write: flag on, or flag off";
  if (opt.is_multiple || opt.arg_optional || opt.type_label || opt.accepted_values)
    return "a flag takes no argument, and so no multiple, argoptional, typestr or values";
  return "a flag takes neither required nor optional";
}

// What a number of the kind looks like.
std::string number_of_kind(int kind) {
  const std::string name = option_kind(kind).type_name;
  if (option_kind(kind).family == KindFamily::floating)
    return "no " + name + ": write a number such as \"1.5\" or \"2e-3\"";
  std::string letters;
  for (const KindSuffix *suffix = option_kind(kind).suffixes; suffix && suffix->letter; ++suffix)
    letters += std::string(letters.empty() ? "" : suffix[1].letter ? ", " : " or ") + suffix->letter;
  return "no " + name + ": write a whole number such as \"10\", \"-1\" or \"0x1F\"" +
         (letters.empty() ? "" : ", which may end in " + letters);
}

}  // namespace

std::string defined_elsewhere(const Registry &model, const std::string &what, const std::string &name) {
  auto has = [&](const Registry &other) {
    if (what == "group") return other.argwright_groups.count(name) > 0;
    if (what == "mode") return other.argwright_modes.count(name) > 0;
    for (const auto &opt : other.argwright_options)
      if (opt->long_name == name) return true;
    return false;
  };
  const Registry &program = model.program ? *model.program : model;
  if (&program != &model && has(program))
    return what + " '" + name + "' is defined in the global part, before the first command";
  for (const auto &command : program.commands)
    if (command->model.get() != &model && has(*command->model))
      return what + " '" + name + "' is defined for the command '" + command->name + "'";
  return "";
}

std::string check_result_hint(const Registry &model, int code, const argwright_option &opt) {
  switch (code) {
    case ARGWRIGHT_GROUP_UNDEFINED:
      return defined_elsewhere(model, "group", opt.group_name.value_or(""));
    case ARGWRIGHT_MODE_UNDEFINED:
      return defined_elsewhere(model, "mode", opt.mode_name.value_or(""));
    case ARGWRIGHT_REQ_LONG_OPTION:
      return defined_first(first_option(model, [&](const argwright_option &o) { return o.long_name == opt.long_name; }),
                           "that name");
    case ARGWRIGHT_REQ_SHORT_OPTION:
      return defined_first(first_option(model, [&](const argwright_option &o) { return o.short_name == opt.short_name; }),
                           std::string("the letter '") + opt.short_name + "'");
    case ARGWRIGHT_NOT_REQUESTED_TYPE:
      if (opt.kind == ARG_FLAG) return flag_hint(opt);
      return "on and off are the states of a flag; write: flag on, or flag off (or leave them out)";
    case ARGWRIGHT_NOT_GIVEN_FLAG_DEFAULT:
      if (state_as_default(opt)) return "write: flag " + *opt.default_value;
      return "write: flag on, or flag off";
    case ARGWRIGHT_INVALID_DEFAULT_VALUE:
      if (!opt.default_value) return "";
      if (!check_numeric_validity(*opt.default_value, opt.kind))
        return "the default \"" + *opt.default_value + "\" is " + number_of_kind(opt.kind);
      if (opt.accepted_values)
        return "the default \"" + *opt.default_value + "\" must be one of the values " +
               opt.accepted_values->toString(false);
      return "";
    case ARGWRIGHT_INVALID_NUMERIC_VALUE:
      if (opt.accepted_values)
        for (const std::string &value : *opt.accepted_values)
          if (!check_numeric_validity(value, opt.kind)) return "the value \"" + value + "\" is " + number_of_kind(opt.kind);
      return "";
    default:
      return "";
  }
}

void check_result(const Registry &model, int code, const argwright_option &opt) {
  std::string message = check_result_message(code, opt);
  if (message.empty()) return;
  yyerror(opt, message);
  if (std::string hint = check_result_hint(model, code, opt); !hint.empty()) yyerror(opt, "hint: " + hint);
}

std::string format_option_error(const argwright_option &opt, const std::string &message) {
  return (opt.source_file ? *opt.source_file : std::string("argwright")) + ":" + std::to_string(opt.source_line) +
         ": " + message + "\n";
}

void yyerror(const argwright_option &opt, const std::string &message) {
  std::string text = format_option_error(opt, message);
  std::fwrite(text.data(), 1, text.size(), stderr);
}
