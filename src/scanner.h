// The description scanner: tokens of the option-description language and the position state
// (line number, line text, column) that error messages show.
#ifndef ARGWRIGHT_SCANNER_H
#define ARGWRIGHT_SCANNER_H

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "reader.h"

enum token_kind : int {
  TOK_END = 0,  // end of the input
  TOK_INVALID,  // a character no rule accepts
  TOK_STRING,   // yylval.text: the literal's value
  TOK_LETTER,   // yylval.letter
  TOK_NUMBER,   // yylval.text: the digits (range context)
  TOK_ARGTYPE,  // yylval.kind: ARG_STRING .. ARG_ENUM
  TOK_EQUAL,
  TOK_COMMA,
  TOK_LPAREN,
  TOK_RPAREN,  // range context only
  TOK_MINUS,   // range context only
  TOK_PACKAGE,
  TOK_VERSION,
  TOK_PURPOSE,
  TOK_DESCRIPTION,
  TOK_USAGE,
  TOK_VERSIONTEXT,
  TOK_ARGS,
  TOK_SECTION,
  TOK_SECTIONDESC,
  TOK_TEXT,
  TOK_DEFGROUP,
  TOK_GROUPDESC,
  TOK_DEFMODE,
  TOK_MODEDESC,
  TOK_OPTION,
  TOK_GROUPOPTION,
  TOK_MODEOPTION,
  TOK_YES,  // "required" or "yes"
  TOK_NO,   // "optional" or "no"
  TOK_FLAG,
  TOK_ON,
  TOK_OFF,
  TOK_DEFAULT,
  TOK_TYPESTR,
  TOK_DETAILS,
  TOK_VALUES,
  TOK_GROUP,
  TOK_MODE,
  TOK_DEPENDON,
  TOK_MULTIPLE,
  TOK_ARGOPTIONAL,
  TOK_HIDDEN,
  TOK_NUL,  // a NUL byte inside a string literal; yylloc.first_line is its line
};

// The next token. A read failure or lack of memory ends the process with status 2.
int yylex();

// Reads the description from in from now on (nullptr: standard input). Buffered input of
// the previous stream is dropped; the position state is kept.
void argwright_scanner_set_input(std::FILE *in);
// Whether a word of the description (as the hints of errors name it) can hold c: the
// characters of letter tokens, and '_'.
bool is_word_character(char c);
// The keywords and type words of the language, in table order.
std::vector<std::string> description_keywords();
// Line-break bookkeeping. Without a text: a line break in the normal context, whose next
// line is taken from the input. With the matched text of a string literal: every line
// break in it counts, and the line text becomes what follows the last one.
void update_count_line();
void update_count_line(std::string_view matched);
// Adds n to tokenpos, or the length of the last token text when n is negative.
void updateTokenInfo(int n);
// The literal being scanned: append a piece, or take the whole value and empty it.
void buffer(std::string_view piece);
std::string flush_buffer();

#endif
