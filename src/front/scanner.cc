// The description scanner: a hand-written longest-match lexer over a buffered stream.
#include "scanner.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include "argsdef.h"

void ScanInput::fill() {
  constexpr size_t chunk = 64 * 1024;
  if (pos_ > 0) {
    data_.erase(0, pos_);
    pos_ = 0;
  }
  std::FILE *in = in_ ? in_ : stdin;
  size_t old = data_.size();
  data_.resize(old + chunk);
  size_t got = std::fread(&data_[old], 1, chunk, in);
  data_.resize(old + got);
  if (got == chunk) return;
  if (std::ferror(in)) {
    std::fprintf(stderr, "argwright: cannot read the description: %s\n", std::strerror(errno));
    std::exit(2);
  }
  eof_ = true;
}

namespace {

// Growth of the literal buffer or of a token is the only allocation of the scanner; when it
// fails there is nothing sensible to go on with.
void scanner_out_of_memory() {
  std::fputs("argwright: not enough memory to read the description\n", stderr);
  std::exit(2);
}

class OutOfMemoryGuard {
 public:
  OutOfMemoryGuard() : previous_(std::set_new_handler(scanner_out_of_memory)) {}
  ~OutOfMemoryGuard() { std::set_new_handler(previous_); }
  OutOfMemoryGuard(const OutOfMemoryGuard &) = delete;
  OutOfMemoryGuard &operator=(const OutOfMemoryGuard &) = delete;

 private:
  std::new_handler previous_;
};

// Counters saturate instead of overflowing on absurd inputs (a line of a billion tabs).
void saturating_add(int &counter, size_t n) {
  size_t room = static_cast<size_t>(INT_MAX - 1 - counter);
  counter = n > room ? INT_MAX - 1 : counter + static_cast<int>(n);
}

struct Keyword {
  const char *word;
  int token;
  int kind;
};

// Longest match wins, so the order here does not matter.
const Keyword keywords[] = {
    {"package", TOK_PACKAGE, 0},
    {"version", TOK_VERSION, 0},
    {"purpose", TOK_PURPOSE, 0},
    {"description", TOK_DESCRIPTION, 0},
    {"usage", TOK_USAGE, 0},
    {"versiontext", TOK_VERSIONTEXT, 0},
    {"args", TOK_ARGS, 0},
    {"section", TOK_SECTION, 0},
    {"sectiondesc", TOK_SECTIONDESC, 0},
    {"text", TOK_TEXT, 0},
    {"defgroup", TOK_DEFGROUP, 0},
    {"groupdesc", TOK_GROUPDESC, 0},
    {"defmode", TOK_DEFMODE, 0},
    {"modedesc", TOK_MODEDESC, 0},
    {"defcommand", TOK_DEFCOMMAND, 0},
    {"commanddesc", TOK_COMMANDDESC, 0},
    {"option", TOK_OPTION, 0},
    {"groupoption", TOK_GROUPOPTION, 0},
    {"modeoption", TOK_MODEOPTION, 0},
    {"required", TOK_YES, 0},
    {"yes", TOK_YES, 0},
    {"optional", TOK_NO, 0},
    {"no", TOK_NO, 0},
    {"flag", TOK_FLAG, 0},
    {"on", TOK_ON, 0},
    {"off", TOK_OFF, 0},
    {"default", TOK_DEFAULT, 0},
    {"typestr", TOK_TYPESTR, 0},
    {"details", TOK_DETAILS, 0},
    {"values", TOK_VALUES, 0},
    {"group", TOK_GROUP, 0},
    {"mode", TOK_MODE, 0},
    {"dependon", TOK_DEPENDON, 0},
    {"multiple", TOK_MULTIPLE, 0},
    {"argoptional", TOK_ARGOPTIONAL, 0},
    {"negatable", TOK_NEGATABLE, 0},
    {"lastwins", TOK_LASTWINS, 0},
    {"nosplit", TOK_NOSPLIT, 0},
    {"hidden", TOK_HIDDEN, 0},
    {"env", TOK_ENV, 0},
};

// The statement keywords and the kinds' keywords (a TOK_ARGTYPE each), and the longest of them.
struct KeywordList {
  std::vector<Keyword> words;
  size_t longest = 0;
  KeywordList() : words(std::begin(keywords), std::end(keywords)) {
    for (const OptionKind &kind : option_kinds)
      if (kind.keyword) words.push_back({kind.keyword, TOK_ARGTYPE, kind.id});
    for (const Keyword &k : words) longest = std::max(longest, std::strlen(k.word));
  }
};
const KeywordList all_keywords;

// The longest keyword at the current position, or null.
const Keyword *match_keyword(ScanInput &input) {
  size_t avail = input.ensure(all_keywords.longest);
  const char *p = input.cur();
  const Keyword *best = nullptr;
  size_t best_len = 0;
  for (const Keyword &k : all_keywords.words) {
    if (k.word[0] != p[0]) continue;
    size_t len = std::strlen(k.word);
    if (len > best_len && len <= avail && std::memcmp(k.word, p, len) == 0) {
      best = &k;
      best_len = len;
    }
  }
  return best;
}

bool is_letter(unsigned char c) {
  return c == '-' || c == '?' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Skips a comment: the rest of the line up to, not including, the line break.
void skip_comment(ScanInput &input) {
  for (;;) {
    size_t avail = input.ensure(1);
    if (avail == 0) return;
    const void *nl = std::memchr(input.cur(), '\n', avail);
    if (nl) {
      input.skip(static_cast<size_t>(static_cast<const char *>(nl) - input.cur()));
      return;
    }
    input.skip(avail);
  }
}

// Skips a run of the byte c and returns its length.
size_t skip_run(ScanInput &input, char c) {
  size_t n = 0;
  while (input.ensure(1) > 0 && *input.cur() == c) {
    input.skip(1);
    ++n;
  }
  return n;
}

}  // namespace

void Scanner::next_line() {
  saturating_add(argwright_count_line, 1);
  tokenpos = 0;
}

void Scanner::set_linebuf(const char *text, size_t len) {
  if (len > sizeof linebuf - 1) len = sizeof linebuf - 1;
  std::memcpy(linebuf, text, len);
  linebuf[len] = '\0';
}

int Scanner::token(int kind, const char *text, size_t len) {
  yytext.assign(text, len);
  yylloc.first_line = argwright_count_line;
  input.skip(len);
  return kind;
}

int Scanner::end_of_input() {
  yytext.clear();
  yylloc.first_line = argwright_count_line;
  return TOK_END;
}

int Scanner::invalid(const char *text, size_t len) {
  return token(TOK_INVALID, text, len);  // does not advance the column: the caret points at it
}

// Keeps the word the hints name: a word token joins the word of the token before it when
// nothing was skipped between them, any other token ends the word.
// (An empty text: no word token.)
void Scanner::track_word(std::string_view text, bool joined) {
  if (text.empty()) {
    word.clear();
    word_open = false;
    return;
  }
  if (!joined || !word_open) word.clear();
  word.append(text);
  word_open = true;
}

int Scanner::scan_normal() {
  bool joined = true;  // nothing skipped since the last token
  for (;;) {
    if (input.ensure(1) == 0) {
      track_word({}, joined);
      return end_of_input();
    }
    const char *p = input.cur();
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 'a' && c <= 'z') {
      if (const Keyword *k = match_keyword(input)) {
        p = input.cur();  // the lookahead may have moved the buffer
        int tok = token(k->token, p, std::strlen(k->word));
        yylval.kind = k->kind;
        updateTokenInfo(-1);
        track_word(yytext, joined);
        return tok;
      }
      p = input.cur();
    }
    if (c == ' ' || c == '\t' || c == '#' || c == '\n' || c == '\r') {
      joined = false;
    } else {
      track_word(is_word_character(static_cast<char>(c)) ? std::string_view(p, 1) : std::string_view(), joined);
    }
    switch (c) {
      case '=':
        updateTokenInfo(1);
        return token(TOK_EQUAL, p, 1);
      case ',':
        updateTokenInfo(1);
        return token(TOK_COMMA, p, 1);
      case '(':
        context = ScanContext::range;
        updateTokenInfo(1);
        return token(TOK_LPAREN, p, 1);
      case '"':
        string_line = argwright_count_line;
        string_column = tokenpos;
        string_text_saved = false;
        input.skip(1);
        updateTokenInfo(1);
        context = ScanContext::string;
        return -1;  // the caller goes on in the string context
      case ' ':
        saturating_add(tokenpos, skip_run(input, ' '));
        continue;
      case '\t': {
        // Eight columns per tab, with no tab stops: exact for the usual indentation by
        // leading tabs, and simple to predict elsewhere.
        size_t n = skip_run(input, '\t');
        for (int i = 0; i < 8; ++i) saturating_add(tokenpos, n);
        continue;
      }
      case '#':
        skip_comment(input);
        continue;
      case '\n':
        update_count_line();
        input.skip(1);
        continue;
      case '\r':
        input.skip(1);
        continue;
      default:
        break;
    }
    if (is_letter(c)) {
      yylval.letter = static_cast<char>(c);
      updateTokenInfo(1);
      return token(TOK_LETTER, p, 1);
    }
    return invalid(p, 1);
  }
}

int Scanner::scan_range() {
  for (;;) {
    if (input.ensure(1) == 0) return end_of_input();
    const char *p = input.cur();
    char c = *p;
    if (c >= '0' && c <= '9') {
      std::string digits;
      while (input.ensure(1) > 0 && *input.cur() >= '0' &&
             *input.cur() <= '9') {
        digits.push_back(*input.cur());
        input.skip(1);
      }
      saturating_add(tokenpos, digits.size());
      yytext = digits;
      yylloc.first_line = argwright_count_line;
      yylval.text = std::move(digits);
      return TOK_NUMBER;
    }
    switch (c) {
      case '-':
        updateTokenInfo(1);
        return token(TOK_MINUS, p, 1);
      case ')':
        context = ScanContext::normal;
        updateTokenInfo(1);
        return token(TOK_RPAREN, p, 1);
      case '#':
        skip_comment(input);
        continue;
      case '\r':
        input.skip(1);
        continue;
      case '\n':
        // A range must stand on one line, like it may hold no blanks. The line break is
        // not counted, so the error names the line of the range; its text is empty so
        // that the message stays on one line.
        input.skip(1);
        yytext.clear();
        yylloc.first_line = argwright_count_line;
        return TOK_INVALID;
      default:
        return invalid(p, 1);
    }
  }
}

// Before the first line break inside a literal replaces the line text: the text of the line
// where the literal starts.
void Scanner::save_string_line() {
  if (string_text_saved) return;
  string_text = linebuf;
  string_text_saved = true;
}

int Scanner::scan_string() {
  for (;;) {
    size_t avail = input.ensure(3);
    if (avail == 0) {
      // An unterminated literal is abandoned; the error names the line where it starts.
      buff.clear();
      context = ScanContext::normal;
      unterminated_string = true;
      argwright_count_line = string_line;
      tokenpos = string_column;
      if (string_text_saved)
        set_linebuf(string_text.data(), string_text.size());
      return end_of_input();
    }
    const char *p = input.cur();
    switch (p[0]) {
      case '\\':
        if (avail >= 3 && p[1] == '\\' && p[2] == 'n') {
          buffer("\\\\n");
          updateTokenInfo(2);
          input.skip(3);
        } else if (avail >= 2 && p[1] == 'n') {
          buffer("\n");
          updateTokenInfo(1);
          input.skip(2);
        } else if (avail >= 2 && p[1] == '\n') {
          save_string_line();
          update_count_line(std::string_view(p, 2));
          input.skip(2);
        } else if (avail >= 2 && p[1] == '"') {
          buffer("\\\"");
          updateTokenInfo(2);
          input.skip(2);
        } else {
          buffer("\\");
          updateTokenInfo(1);
          input.skip(1);
        }
        continue;
      case '\n': {
        size_t n = 0;
        while (input.ensure(1) > 0 && *input.cur() == '\n') {
          input.skip(1);
          ++n;
        }
        std::string breaks(n, '\n');
        save_string_line();
        buffer(breaks);
        update_count_line(breaks);
        continue;
      }
      case '"':
        updateTokenInfo(1);
        context = ScanContext::normal;
        yylval.text = flush_buffer();
        return token(TOK_STRING, p, 1);
      case '\0':
        // The value would carry it into the generated C, where it cuts the literal short.
        yytext.clear();
        yylloc.first_line = argwright_count_line;
        return TOK_NUL;
      default: {
        // A run of ordinary characters, one column each.
        size_t n = 1;
        while (n < avail && p[n] != '\\' && p[n] != '\n' && p[n] != '"' && p[n] != '\0') ++n;
        buffer(std::string_view(p, n));
        saturating_add(tokenpos, n);
        input.skip(n);
        continue;
      }
    }
  }
}

int Scanner::lex() {
  OutOfMemoryGuard guard;
  for (;;) {
    int tok;
    switch (context) {
      case ScanContext::normal:
        tok = scan_normal();
        break;
      case ScanContext::range:
        tok = scan_range();
        break;
      case ScanContext::string:
      default:
        tok = scan_string();
        break;
    }
    if (tok >= 0) {
      spanning_string_before = spanning_string_last;
      spanning_string_last =
          tok == TOK_STRING && string_text_saved ? string_line : 0;
      return tok;
    }
  }
}

void Scanner::set_input(std::FILE *in) { input.set(in); }

bool is_word_character(char c) { return c == '_' || is_letter(static_cast<unsigned char>(c)); }

std::vector<std::string> description_keywords() {
  std::vector<std::string> words;
  for (const Keyword &k : all_keywords.words) words.emplace_back(k.word);
  return words;
}


void Scanner::update_count_line() {
  next_line();
  // The line break itself is at the current position; the line text is what follows it.
  size_t avail = input.ensure(1 + sizeof linebuf);
  const char *p = input.cur() + 1;
  size_t rest = avail > 0 ? avail - 1 : 0;
  const void *nl = std::memchr(p, '\n', rest);
  size_t len = nl ? static_cast<size_t>(static_cast<const char *>(nl) - p) : rest;
  set_linebuf(p, len);
}

void Scanner::update_count_line(std::string_view matched) {
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < matched.size(); ++i) {
    if (matched[i] == '\n') {
      next_line();
      last = i;
    }
  }
  if (last != std::string_view::npos) set_linebuf(matched.data() + last + 1, matched.size() - last - 1);
}

void Scanner::updateTokenInfo(int n) {
  saturating_add(tokenpos, n < 0 ? yytext.size() : static_cast<size_t>(n));
}

void Scanner::buffer(std::string_view piece) { buff.append(piece); }

std::string Scanner::flush_buffer() {
  std::string value = std::move(buff);
  buff.clear();
  return value;
}
