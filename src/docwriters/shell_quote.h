// Quoting texts for the scripts of the shell completions, and filling in the fixed text of a
// script.
#ifndef ARGWRIGHT_DOC_SHELL_QUOTE_H
#define ARGWRIGHT_DOC_SHELL_QUOTE_H

#include <map>
#include <string>

// One word for bash or zsh: the text between single quotes, a single quote as '\''.
std::string sh_quote(const std::string &text);
// One word for fish: the text between single quotes, a backslash and a single quote
// escaped with a backslash.
std::string fish_quote(const std::string &text);

// The fixed text with every @KEY@ whose KEY the map holds replaced by its value, in one pass:
// a value is never scanned again.
std::string fill_script(const std::string &fixed, const std::map<std::string, std::string> &values);
// A text for a comment line of a script: its line breaks as blanks.
std::string script_comment(const std::string &text);

#endif
