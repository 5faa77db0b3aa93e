// The description reader: the scanner (scanner.h) turns the text of a description into
// tokens, the parser (parser.h) turns its statements into calls on the option model
// (model.h). What both keep while they read is one object, reset before every description.
#ifndef ARGWRIGHT_READER_H
#define ARGWRIGHT_READER_H

#include <cstdio>
#include <string>

#include "awds.h"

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

// Everything the reader keeps between tokens and statements. The members keep the names the
// rest of the system knows them by.
struct ReaderState {
  // The scanner's position, which the error messages show.
  int argwright_count_line = 1;  // the line being scanned
  char linebuf[1024] = {};       // the current line, at most its first 1023 characters
  int tokenpos = 0;              // the column reached on the current line, from 0

  // The scanner.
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

  // The parser: which single-use statements were accepted already, and the most recent
  // accepted plain option statement (owned by the option list), or null.
  int argwright_package_given = 0;
  int argwright_version_given = 0;
  int argwright_purpose_given = 0;
  int argwright_description_given = 0;
  int argwright_usage_given = 0;
  int argwright_versiontext_given = 0;
  argwright_option *current_option = nullptr;

  // Back to the state before the first token: standard input, normal context, line 1, empty
  // line text, column 0, nothing buffered and no statement seen.
  void reset();
};

// The one reader of the process.
extern ReaderState reader_state;

// Reads the whole description from in into the registry (model.h), which the caller has reset
// and given the file name (argwright_input_filename) for the messages. The text is read into
// memory first, so that a read error (a directory given as input, say) is an error of the run.
// 0: accepted; 1: refused, or not readable; 2: too deeply nested ("memory exhausted"). The
// messages are printed to standard error.
int read_description(std::FILE *in);

#endif
