// Name and text helpers of the generator: canonisers, predicates over the option list,
// and the wrapping of help texts into C string-literal content.
#ifndef ARGWRIGHT_GM_UTILS_H
#define ARGWRIGHT_GM_UTILS_H

#include <string>

#include "awds.h"

// '-', '.' and '/' become '_' (parser function and header file names).
std::string canonize_names(const std::string &text);
// '-', '.', ' ' and '/' become '_' (group and mode names).
std::string canonize_name(const std::string &name);
// '-' becomes "MINUS_" and '+' becomes "PLUS_" (constants of accepted values).
std::string canonize_enum(const std::string &name);
// Every character that cannot stand in a C identifier becomes '_'; digits are kept, so a
// result that starts with one is only fit to be a suffix. Applied after the canonisers.
std::string c_identifier(const std::string &name);

std::string to_upper(const std::string &text);
// The part after the last '/', else after the last backslash, else the whole path.
std::string strip_path(const std::string &path);
// True when text is present and contains pattern.
bool string_contains(const char *text, const std::string &pattern);
bool string_contains(const opt_text &text, const std::string &pattern);
// The number of carriage returns and line feeds at the start of text, also stored in count.
int not_newlines(const std::string &text, int &count);

// Appends text to out as C string-literal content wrapped before column 79: breaks are
// the two characters backslash and n, and continuation lines start with
// from_column + extra_indent blanks. Words are never broken.
void wrap_cstr(std::string &out, unsigned from_column, unsigned extra_indent, const std::string &text);

// Questions about argwright_options (has_required also looks at argwright_groups).
bool has_multiple_options();
bool has_multiple_options_with_type();
bool has_multiple_options_with_default();
bool has_multiple_options_string();
bool has_multiple_options_all_string();
bool has_options_with_type();
bool has_options_with_mode();
bool has_options_with_details(bool strict_hidden);
bool has_required();
bool has_dependencies();
bool has_hidden_options();
bool has_values();

#endif
