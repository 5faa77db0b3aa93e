// The option model: the records of a description (options, groups, modes, texts) in one
// registry, the operations the description parser calls as statements complete, the rules
// every option must pass, and the completion that finishes the model once it has been read.
//
// A registry is one model: whoever reads a description owns one and hands it to the reader
// (reader.h), which fills it, then completes it with complete_model; from then on it is only
// read, through a ModelView (model_view.h), by the writers. Every operation takes the model
// it works on; models are independent of each other.
#ifndef ARGWRIGHT_MODEL_H
#define ARGWRIGHT_MODEL_H

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "acceptedvalues.h"
#include "argsdef.h"
#include "awds.h"

struct Group {
  std::string description;
  bool is_required = false;
};

struct Mode {
  std::string description;
};

using OptionList = std::list<std::unique_ptr<argwright_option>>;

struct Command;

// Where each long name and letter first stands in the option list, so that the clash test
// needs no walk. Appended records get increasing positions, records put at the front
// decreasing ones.
struct OptionIndex {
  std::unordered_map<std::string, long> long_names;
  std::array<long, 256> letters{};
  std::array<bool, 256> letter_used{};
  long next_back = 0;
  long next_front = -1;

  void add(const argwright_option &opt, long position);
};

// Whether the tool adds its automatic help options (and version option).
struct AutomaticOptions {
  bool help = true;
  bool version = true;
};

// Everything one description says, and what reading it leaves pending. The members keep the
// names the rest of the system knows them by.
struct Registry {
  OptionList argwright_options;                   // in statement order; the automatic options at the front
  std::map<std::string, Group> argwright_groups;  // in name order
  std::map<std::string, Mode> argwright_modes;    // in name order

  opt_text argwright_package;
  opt_text argwright_version;
  opt_text argwright_purpose;
  opt_text argwright_description;
  opt_text argwright_usage;
  opt_text argwright_versiontext;
  // The description file, absent for standard input; the records' source_file points here.
  opt_text argwright_input_filename;

  opt_text current_args;          // the text of the tool-options statement
  opt_text current_section;       // the section opened by the last section statement
  opt_text current_section_desc;  // its description
  opt_text current_text;          // free text waiting for the next option
  bool default_to_optional = false;

  // Whether the tool adds help and version options of its own, as its settings say: the
  // option check refuses an option of either name while the tool adds it. The reader's
  // caller sets it before reading; it is asked with the text of the args statement read so
  // far (absent: none), since that statement may turn the options off. Unset: both are added.
  std::function<AutomaticOptions(const opt_text &args)> automatic_options;

  OptionIndex option_index;  // kept by argwright_add_option and argwright_insert_option_front

  // The commands of a program built around commands, in statement order (empty for any other
  // program). Each has a model of its own for its options, groups, modes and sections; this
  // model keeps the global ones and the texts of the whole program.
  std::vector<std::unique_ptr<Command>> commands;
  // In the model of a command: the program's model (null in the program's own).
  const Registry *program = nullptr;

  // Releases the whole model and returns every member to its initial state.
  void reset();
};

// A command (`prog install --force FILE`): its name, its texts, and a model of its own that
// holds what the statements after it define until the next command.
struct Command {
  std::string name;
  opt_text description;   // commanddesc: its line in the list of commands
  opt_text details;       // details: more text for its own help, after its description
  opt_text type_label;    // typestr: the placeholder of its operands in its usage; absent: none shown
  std::string var_name;   // its identifier in the generated code (filled by complete_model):
                          // delete -> delete_, 2fast -> _2fast, a-b -> a_b, name -> name_
  const std::string *source_file = nullptr;  // shares the program's argwright_input_filename
  int source_line = 0;
  std::unique_ptr<Registry> model;
};

// Result codes of the option operations (0 is success); check_result prints their messages.
enum {
  ARGWRIGHT_NOT_ENOUGH_MEMORY = 1,
  ARGWRIGHT_REQ_LONG_OPTION = 2,
  ARGWRIGHT_REQ_SHORT_OPTION = 3,
  ARGWRIGHT_BUG_FOUND = 4,
  ARGWRIGHT_GROUP_UNDEFINED = 5,
  ARGWRIGHT_INVALID_DEFAULT_VALUE = 6,
  ARGWRIGHT_NOT_REQUESTED_TYPE = 8,
  ARGWRIGHT_NOT_GIVEN_FLAG_DEFAULT = 9,
  ARGWRIGHT_GROUP_NOT_GROUPOPTION = 10,
  ARGWRIGHT_MISSING_GROUP = 11,
  ARGWRIGHT_INVALID_NUMERIC_VALUE = 12,
  ARGWRIGHT_NOT_VALID_SPECIFICATION = 13,
  ARGWRIGHT_MODE_UNDEFINED = 14,
  ARGWRIGHT_MODE_NOT_MODEOPTION = 15,
  ARGWRIGHT_MISSING_MODE = 16,
  ARGWRIGHT_HELP_REDEFINED = 17,
  ARGWRIGHT_VERSION_REDEFINED = 18,
  ARGWRIGHT_LINE_BREAK = 19,
};

// ---------------------------------------------------------------------------------------
// What the description parser calls

// Definers: store a copy of the text. 0 on success, 1 when the copy cannot be made.
[[nodiscard]] int argwright_define_package(Registry &model, const std::string &text);
[[nodiscard]] int argwright_define_version(Registry &model, const std::string &text);
[[nodiscard]] int argwright_define_purpose(Registry &model, const std::string &text);
[[nodiscard]] int argwright_define_description(Registry &model, const std::string &text);
[[nodiscard]] int argwright_define_usage(Registry &model, const std::string &text);
[[nodiscard]] int argwright_define_versiontext(Registry &model, const std::string &text);

// 1 when a group (mode) of that name exists already, else 0.
[[nodiscard]] int argwright_add_group(Registry &model, const std::string &name, const opt_text &description, int required);
[[nodiscard]] int argwright_add_mode(Registry &model, const std::string &name, const opt_text &description);

// Opens a command: the statements that follow, up to the next command, define its options,
// groups, modes, sections and texts. 0 on success (out points at the new command), 1 when a
// command of that name exists already, 2 when the name is no valid command name (empty, or
// other than letters, digits, '-' and '_', or starting with '-').
[[nodiscard]] int argwright_add_command(Registry &model, const std::string &name, Command *&out);

void argwright_set_section(Registry &model, const std::string &name, const opt_text &description);
// Absent: forget the pending text; otherwise append to it.
void argwright_set_text(Registry &model, const opt_text &text);
void argwright_set_args(Registry &model, const opt_text &text);

// 0 when no option clashes, 2 when the long name is taken, 3 when only the letter is
// taken; the clashing record nearest the front of the list decides.
int argwright_has_option(const Registry &model, const std::string &long_name, char short_name);
int argwright_has_option(const Registry &model, const argwright_option &opt);

// Builds a record for an option that does not come from an option statement. On 0, out
// holds the new record (not yet in the list); on any other code out is empty.
[[nodiscard]] int argwright_create_option(const Registry &model, std::unique_ptr<argwright_option> &out, const opt_text &long_name,
                                          char short_name, const opt_text &description, int kind, int flag_default,
                                          int required, const opt_text &default_value, const opt_text &group_value,
                                          const opt_text &mode_value, const opt_text &type_label,
                                          std::unique_ptr<AcceptedValues> accepted_values, int multiple,
                                          int argoptional);

// Checks a record filled by the description parser; the record may be partly updated on failure.
[[nodiscard]] int argwright_check_option(Registry &model, argwright_option &opt, bool groupoption, bool modeoption);

// Appends the record (taking ownership) and returns 0, or returns 2 or 3 and leaves it with the caller.
[[nodiscard]] int argwright_add_option(Registry &model, std::unique_ptr<argwright_option> &opt);
// Puts a record at the front of the list (the automatic options).
void argwright_insert_option_front(Registry &model, std::unique_ptr<argwright_option> opt);

bool check_numeric_validity(const std::string &value, int kind);
bool check_values(const AcceptedValues &values, int kind);

// ---------------------------------------------------------------------------------------
// Completion

// Reports every faulty dependency; false when there was one.
bool check_dependencies(const Registry &model);
void set_default_required_prop(const Registry &model, argwright_option &opt);
void set_default_required_properties(Registry &model);
void canonize_var(argwright_option &opt);
int canonize_vars(Registry &model);

// The tool's settings that completing the model needs: the first part of the tool's settings
// (HelpSettings, help_doc.h, and GenerationSettings, generation_settings.h, add theirs).
struct CompletionSettings {
  bool default_optional = false;  // --default-optional
  bool no_help = false;           // --no-help: no automatic help options
  bool no_version = false;        // --no-version: no automatic version option
  bool strict_hidden = false;     // --strict-hidden: hidden options count for no help
  // --set-package and --set-version as given on the tool's command line (the model takes them
  // in the form of the description's texts, literal_from_command_line); absent: keep the
  // description's own.
  opt_text package;
  opt_text version;
  opt_text env_prefix;  // --env-prefix: a variable PREFIX_NAME for every option with a value
};

// A text of the tool's command line (or of the args statement) in the form of the
// description's texts, which go into C literals as they stand: backslash sequences stay as
// written, as they do in a description, while a double quote, which a description can only
// write escaped, is escaped, and so is a backslash at the very end, which would escape the
// closing quote of the literal. The settings that shape the help take their texts in this form.
std::string literal_from_command_line(const char *text);

// Finishes the model after the description has been read (and its tool-options statement
// applied): the default required property, the dependency check, the automatic options at
// the front, a pending free text made the trailing text of the last option, the identifier
// stems of the options (each of which must be distinct, as must the identifiers of groups and
// modes), and the package and version of the settings. 0 on success; 1 when a check failed,
// with its messages printed to standard error.
[[nodiscard]] int complete_model(Registry &model, const CompletionSettings &settings);

// The warnings about the completed model that depend on what is generated from it (in
// model_warnings.cc): conf_parser, the program reads configuration files (--conf-parser).
void warn_about_generation(const Registry &model, bool conf_parser);

// ---------------------------------------------------------------------------------------
// Messages

// The message of a result code, for the record ("" for 0 and unknown codes).
std::string check_result_message(int code, const argwright_option &opt);
// Where a group, mode or option (what: "group", "mode" or "option") that the model does not
// have is defined in a program with commands instead: "group 'x' is defined for the command
// 'install'", or "... in the global part, before the first command"; "" when nowhere else.
std::string defined_elsewhere(const Registry &model, const std::string &what, const std::string &name);
// The likely fix for the record's failure with the code, "" when there is nothing to add.
std::string check_result_hint(const Registry &model, int code, const argwright_option &opt);
// Prints the message of a non-zero code for the record, in the one-line form, and its hint
// (if any) as a second line of that form beginning "hint: ".
void check_result(const Registry &model, int code, const argwright_option &opt);
// The one-line error form: file (or "argwright"), ":", line, ": ", message, newline.
std::string format_option_error(const argwright_option &opt, const std::string &message);
void yyerror(const argwright_option &opt, const std::string &message);

#endif
