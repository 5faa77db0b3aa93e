// The description parser: statements of the option-description language, applied to the
// option model as each one completes, and the description-error report.
#ifndef ARGWRIGHT_PARSER_H
#define ARGWRIGHT_PARSER_H

#include <string>

#include "awds.h"
#include "reader.h"

// The parser's stack holds at most this many entries, the last of which cannot be used.
constexpr int ARGWRIGHT_PARSER_MAX_DEPTH = 10000;

// Parses the whole input (see argwright_scanner_set_input) from the reader's present state.
// 0: accepted; 1: a syntax or statement error was reported; 2: the parser stack was
// exhausted ("memory exhausted"). read_description (reader.h) is the whole read.
int yyparse();

// The report of a description error at the scanner's position: "file:line: message token",
// then, when the line text is known, the line and a caret line.
std::string format_description_error(const std::string &message);
// The line after such a report that gives its likely fix: "file:line: hint: " and the hint.
std::string format_description_hint(const std::string &hint);
// Writes format_description_error(message) to standard error.
void yyerror(const std::string &message);

#endif
