// The description scanner: tokens of the option-description language and the position state
// (line number, line text, column) that error messages show. A Scanner is one pass over one
// input; whoever reads a description owns it and hands it to the parser.
#ifndef ARGWRIGHT_SCANNER_H
#define ARGWRIGHT_SCANNER_H

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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
  TOK_DEFCOMMAND,
  TOK_COMMANDDESC,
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
  TOK_NEGATABLE,
  TOK_LASTWINS,
  TOK_NOSPLIT,
  TOK_HIDDEN,
  TOK_ENV,
  TOK_NUL,  // a NUL byte inside a string literal; yylloc.first_line is its line
};

// The value of the last token that carries one.
struct YYSTYPE {
  std::string text;  // TOK_STRING, TOK_NUMBER (the receiver may move it out)
  char letter = 0;   // TOK_LETTER
  int kind = 0;      // TOK_ARGTYPE
};

// Where the last token stands; the parser stores first_line of an option keyword.
struct YYLTYPE {
  int first_line = 1;
};

// The scanner's input, read in large chunks. Lookahead is bounded (a keyword, or the 1023
// characters of the next line), so the buffer never holds much more than one chunk.
class ScanInput {
 public:
  // Reads from in from now on (nullptr: standard input); buffered input is dropped.
  void set(std::FILE *in) {
    in_ = in;
    data_.clear();
    pos_ = 0;
    eof_ = false;
  }

  // Makes at least n bytes available from the current position unless the input ends
  // first; returns how many are available. A read failure ends the process with status 2.
  size_t ensure(size_t n) {
    while (data_.size() - pos_ < n && !eof_) fill();
    return data_.size() - pos_;
  }
  size_t available() const { return data_.size() - pos_; }
  const char *cur() const { return data_.data() + pos_; }
  void skip(size_t n) { pos_ += n; }

 private:
  void fill();

  std::FILE *in_ = nullptr;
  std::string data_;
  size_t pos_ = 0;
  bool eof_ = false;
};

enum class ScanContext { normal, range, string };

// The scanner of one input, with everything it keeps between tokens. The members keep the
// names the rest of the system knows them by.
class Scanner {
 public:
  // The next token. A read failure or lack of memory ends the process with status 2.
  int lex();
  // Reads from in from now on (nullptr: standard input). Buffered input of the previous
  // stream is dropped; the position state is kept.
  void set_input(std::FILE *in);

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

  // The position, which the error messages show.
  int argwright_count_line = 1;  // the line being scanned
  char linebuf[1024] = {};       // the current line, at most its first 1023 characters
  int tokenpos = 0;              // the column reached on the current line, from 0

  ScanInput input;
  ScanContext context = ScanContext::normal;
  std::string buff;    // the value of the string literal being scanned
  std::string yytext;  // the characters of the last token
  YYSTYPE yylval;
  YYLTYPE yylloc;

  // What the hints of a description error name (parser.h). The word characters of the last
  // token together with those of the tokens written right before it (integer scans as the
  // type word int and the letters e, g ...), empty when the last token is no part of a word.
  std::string word;
  bool word_open = false;  // the last token was part of a word; a following one joins it
  // Where the string literal being scanned starts: its line, the column of its opening quote
  // and, once a line break inside it has replaced the line text, that line's text. An input
  // that ends inside the literal puts the position back there (unterminated_string).
  int string_line = 0;
  int string_column = 0;
  bool string_text_saved = false;
  std::string string_text;
  bool unterminated_string = false;
  // The token before the last one was a string literal that spans lines: its start line, or 0.
  int spanning_string_before = 0;
  int spanning_string_last = 0;  // the same for the last token

 private:
  void next_line();
  void set_linebuf(const char *text, size_t len);
  int token(int kind, const char *text, size_t len);
  int end_of_input();
  int invalid(const char *text, size_t len);
  void track_word(std::string_view text, bool joined);
  int scan_normal();
  int scan_range();
  void save_string_line();
  int scan_string();
};

// Whether a word of the description (as the hints of errors name it) can hold c: the
// characters of letter tokens, and '_'.
bool is_word_character(char c);
// The keywords and type words of the language, in table order.
std::vector<std::string> description_keywords();

#endif
