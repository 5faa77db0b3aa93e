// Text utilities: the rules that turn names into C identifiers and file names, and the
// wrapping of help texts. Pure functions of their arguments; they know nothing of the model.
#ifndef ARGWRIGHT_TEXT_UTILS_H
#define ARGWRIGHT_TEXT_UTILS_H

#include <string>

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

// Appends text to out wrapped before column 79, with real line breaks: every carriage return
// and line feed of the text gives one line break, and continuation lines start with
// from_column + extra_indent blanks. A word is its leading blanks and its other characters;
// words are never broken, and the blanks in front of a word that moves to a new line vanish.
// Every character counts one column, so a backslash sequence of the text counts as many
// columns as it has characters (the width it has in a C string literal).
void wrap_text(std::string &out, unsigned from_column, unsigned extra_indent, const std::string &text);

// base name, ".", extension.
std::string create_filename(const std::string &base, const std::string &ext);

#endif
