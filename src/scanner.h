// The description scanner: tokens of the option-description language and the position state
// (line number, line text, column) that error messages show.
#ifndef ARGWRIGHT_SCANNER_H
#define ARGWRIGHT_SCANNER_H

#include <cstdio>
#include <string>
#include <string_view>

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

// Transitional: the scanner's state under the names it had as free globals, for the code that
// still reaches it so; the state is reader_state's (reader.h).
inline YYSTYPE &yylval = reader_state.yylval;
inline YYLTYPE &yylloc = reader_state.yylloc;
inline std::string &yytext = reader_state.yytext;  // the closing quote for a string, empty at the end
inline char (&linebuf)[1024] = reader_state.linebuf;
inline int &tokenpos = reader_state.tokenpos;
inline int &argwright_count_line = reader_state.argwright_count_line;

// The next token. A read failure or lack of memory ends the process with status 2.
int yylex();

// Reads the description from in from now on (nullptr: standard input). Buffered input of
// the previous stream is dropped; the position state is kept.
void argwright_scanner_set_input(std::FILE *in);
// Transitional: the reader's reset (reader_state.reset()) under its former name.
void argwright_scanner_reset();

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
