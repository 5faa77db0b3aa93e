// Operations on the option model: definers, adders, option creation, checks and release.
#ifndef ARGWRIGHT_ARGWRIGHT_H
#define ARGWRIGHT_ARGWRIGHT_H

#include <memory>
#include <string>

#include "awds.h"
#include "globals.h"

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

// Whether --no-help / --no-version were given on the tool's real command line; the run
// sequence sets them before the description is read (the option check consults them).
extern bool argwright_cmdline_no_help;
extern bool argwright_cmdline_no_version;

// Definers: store a copy of the text. 0 on success, 1 when the copy cannot be made.
[[nodiscard]] int argwright_define_package(const std::string &text);
[[nodiscard]] int argwright_define_version(const std::string &text);
[[nodiscard]] int argwright_define_purpose(const std::string &text);
[[nodiscard]] int argwright_define_description(const std::string &text);
[[nodiscard]] int argwright_define_usage(const std::string &text);
[[nodiscard]] int argwright_define_versiontext(const std::string &text);

// 1 when a group (mode) of that name exists already, else 0.
[[nodiscard]] int argwright_add_group(const std::string &name, const opt_text &description, int required);
[[nodiscard]] int argwright_add_mode(const std::string &name, const opt_text &description);

void argwright_set_section(const std::string &name, const opt_text &description);
// Absent: forget the pending text; otherwise append to it.
void argwright_set_text(const opt_text &text);
void argwright_set_args(const opt_text &text);

// 0 when no option clashes, 2 when the long name is taken, 3 when only the letter is
// taken; the clashing record nearest the front of the list decides.
int argwright_has_option(const std::string &long_name, char short_name);
int argwright_has_option(const argwright_option &opt);

// Builds a record for an option that does not come from an option statement. On 0, out
// holds the new record (not yet in the list).
[[nodiscard]] int argwright_create_option(std::unique_ptr<argwright_option> &out, const opt_text &long_name,
                                          char short_name, const opt_text &description, int kind, int flag_default,
                                          int required, const opt_text &default_value, const opt_text &group_value,
                                          const opt_text &mode_value, const opt_text &type_label,
                                          std::unique_ptr<AcceptedValues> accepted_values, int multiple,
                                          int argoptional);

// Checks a record filled by the description parser; the record may be partly updated on failure.
[[nodiscard]] int argwright_check_option(argwright_option &opt, bool groupoption, bool modeoption);

// Appends the record (taking ownership) and returns 0, or returns 2 or 3 and leaves it with the caller.
[[nodiscard]] int argwright_add_option(std::unique_ptr<argwright_option> &opt);
// Puts a record at the front of the list (the automatic options).
void argwright_insert_option_front(std::unique_ptr<argwright_option> opt);

bool check_numeric_validity(const std::string &value, int kind);
bool check_values(const AcceptedValues &values, int kind);
// Reports every faulty dependency; false when there was one.
bool check_dependencies();
void set_default_required_prop(argwright_option &opt);
void set_default_required_properties();
void canonize_var(argwright_option &opt);
int canonize_vars();

// Releases the whole model and returns the registry to its initial state.
void argwright_free();

// The message of a result code, for the record ("" for 0 and unknown codes).
std::string check_result_message(int code, const argwright_option &opt);
// Prints the message of a non-zero code for the record, in the one-line form.
void check_result(int code, const argwright_option &opt);
// The one-line error form: file (or "argwright"), ":", line, ": ", message, newline.
std::string format_option_error(const argwright_option &opt, const std::string &message);
void yyerror(const argwright_option &opt, const std::string &message);

// Writes the text to standard output, turning the escape pairs backslash-n and backslash-quote
// into the characters they stand for, then ends the line.
void output_formatted_string(const std::string &text);
// The empty line and the maintainer line printed after the tool's help.
void print_reportbugs();

// The whole run of the tool; the result is the exit status.
int argwright_main(int argc, char **argv);

#endif
