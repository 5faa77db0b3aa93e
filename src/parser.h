// The description parser: statements of the option-description language, applied to the
// option model as each one completes, and the description-error report.
#ifndef ARGWRIGHT_PARSER_H
#define ARGWRIGHT_PARSER_H

#include <string>

#include "awds.h"

// Which single-use statements were accepted already.
extern int argwright_package_given;
extern int argwright_version_given;
extern int argwright_purpose_given;
extern int argwright_description_given;
extern int argwright_usage_given;
extern int argwright_versiontext_given;
// The most recent accepted plain option statement (owned by the option list), or null.
extern argwright_option *current_option;

// The parser's stack holds at most this many entries, the last of which cannot be used.
constexpr int ARGWRIGHT_PARSER_MAX_DEPTH = 10000;

// Parses the whole input (see argwright_scanner_set_input). 0: accepted; 1: a syntax or
// statement error was reported; 2: the parser stack was exhausted ("memory exhausted").
int yyparse();

// The report of a description error at the scanner's position: "file:line: message token",
// then, when the line text is known, the line and a caret line.
std::string format_description_error(const std::string &message);
// Writes format_description_error(message) to standard error.
void yyerror(const std::string &message);

// Clears the given flags and current_option and resets the scanner, so that another
// description can be parsed in the same process (the model is released separately).
void argwright_parser_reset();

#endif
