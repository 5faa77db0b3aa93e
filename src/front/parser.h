// The description parser: statements of the option-description language, read from a scanner
// and applied to an option model as each one completes, and the description-error report.
#ifndef ARGWRIGHT_PARSER_H
#define ARGWRIGHT_PARSER_H

#include "awds.h"
#include "model.h"
#include "scanner.h"

// The parser's stack holds at most this many entries, the last of which cannot be used.
constexpr int ARGWRIGHT_PARSER_MAX_DEPTH = 10000;

// What the parser keeps from statement to statement of one description: which single-use
// statements were accepted already, and the most recent accepted plain option statement
// (owned by the model's option list), or null.
struct ParserState {
  int argwright_package_given = 0;
  int argwright_version_given = 0;
  int argwright_purpose_given = 0;
  int argwright_description_given = 0;
  int argwright_usage_given = 0;
  int argwright_versiontext_given = 0;
  argwright_option *current_option = nullptr;
};

// Parses the whole input of the scanner (see Scanner::set_input) into the model, from the
// present state of all three. 0: accepted; 1: a syntax or statement error was reported
// ("file:line: message token", then the line and a caret line when the line text is known,
// and a hint line when there is a likely fix); 2: the parser stack was exhausted ("memory
// exhausted"). read_description (reader.h) is the whole read.
int yyparse(Scanner &scanner, ParserState &state, Registry &model);

#endif
