// Tests of the description scanner: tokens, contexts, position state and failures.
#include "scanner.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "reader.h"
#include "support.h"

namespace {

// Spells the tokens that carry no value, for the default branch of scan(). Tokens with a value are
// formatted in scan() itself, and a token missing here comes out as "?", which shows up as a
// mismatch in the expected list.
const char *token_name(int tok) {
  switch (tok) {
    case TOK_EQUAL:
      return "=";
    case TOK_COMMA:
      return ",";
    case TOK_LPAREN:
      return "(";
    case TOK_RPAREN:
      return ")";
    case TOK_MINUS:
      return "-";
    case TOK_PACKAGE:
      return "package";
    case TOK_VERSION:
      return "version";
    case TOK_PURPOSE:
      return "purpose";
    case TOK_DESCRIPTION:
      return "description";
    case TOK_USAGE:
      return "usage";
    case TOK_VERSIONTEXT:
      return "versiontext";
    case TOK_ARGS:
      return "args";
    case TOK_SECTION:
      return "section";
    case TOK_SECTIONDESC:
      return "sectiondesc";
    case TOK_TEXT:
      return "text";
    case TOK_DEFGROUP:
      return "defgroup";
    case TOK_GROUPDESC:
      return "groupdesc";
    case TOK_DEFMODE:
      return "defmode";
    case TOK_MODEDESC:
      return "modedesc";
    case TOK_OPTION:
      return "option";
    case TOK_GROUPOPTION:
      return "groupoption";
    case TOK_MODEOPTION:
      return "modeoption";
    case TOK_YES:
      return "yes";
    case TOK_NO:
      return "no";
    case TOK_FLAG:
      return "flag";
    case TOK_ON:
      return "on";
    case TOK_OFF:
      return "off";
    case TOK_DEFAULT:
      return "default";
    case TOK_TYPESTR:
      return "typestr";
    case TOK_DETAILS:
      return "details";
    case TOK_VALUES:
      return "values";
    case TOK_GROUP:
      return "group";
    case TOK_MODE:
      return "mode";
    case TOK_DEPENDON:
      return "dependon";
    case TOK_MULTIPLE:
      return "multiple";
    case TOK_ARGOPTIONAL:
      return "argoptional";
    case TOK_NEGATABLE:
      return "negatable";
    case TOK_LASTWINS:
      return "lastwins";
    case TOK_NOSPLIT:
      return "nosplit";
    case TOK_HIDDEN:
      return "hidden";
    case TOK_ENV:
      return "env";
    default:
      return "?";
  }
}

// Inside this namespace the fixture hides the scanner class of the same name, so the class under
// test is written ::Scanner. One input stream is open at a time. A test that reads several inputs
// closes the old stream and resets the reader between them.
class Scanner : public ::testing::Test {
 protected:
  // Closes the last stream. A test that closes in_ itself has to null it or open another input, or
  // the stream would be closed twice.
  void TearDown() override {
    if (in_) std::fclose(in_);
  }

  // Neither closes the previous stream nor resets the scanner; both are left to the caller. The
  // text is copied to text_ because fmemopen reads from the buffer in place, so the buffer must
  // outlive the stream.
  void open(const std::string &text) {
    text_ = text;
    // fmemopen wants a non-null buffer even for an empty input.
    in_ = fmemopen(text_.empty() ? const_cast<char *>("") : &text_[0], text_.size(), "r");
    // On failure this returns from open() only, and the calling test goes on.
    ASSERT_NE(in_, nullptr);
    scanner.set_input(in_);
  }

  // The tokens up to the end, one word each: keywords by name, L(x) letter, S(v) string,
  // N(d) number, T(k) type word, X(c) invalid.
  std::string scan(const std::string &text) {
    open(text);
    std::string out;
    // The end token is tested before anything is appended, so an input without tokens gives an
    // empty string.
    for (int tok; (tok = scanner.lex()) != TOK_END;) {
      if (!out.empty()) out += ' ';
      switch (tok) {
        case TOK_LETTER:
          out += std::string("L(") + scanner.yylval.letter + ")";
          break;
        case TOK_STRING:
          out += "S(" + scanner.yylval.text + ")";
          break;
        case TOK_NUMBER:
          // The spelling is kept, not the numeric value: "07" stays N(07).
          out += "N(" + scanner.yylval.text + ")";
          break;
        case TOK_ARGTYPE:
          // The kind is printed as its number, so renumbering the kinds changes the expected lists
          // below.
          out += "T(" + std::to_string(scanner.yylval.kind) + ")";
          break;
        case TOK_INVALID:
          out += "X(" + scanner.yytext + ")";
          break;
        default:
          out += token_name(tok);
          break;
      }
    }
    return out;
  }

  ReaderState reader;
  ::Scanner &scanner = reader.scanner;
  // Backing storage of the stream in in_; it must not change while that stream is being read.
  std::string text_;
  std::FILE *in_ = nullptr;
};

// The longest keyword wins even when it leaves letters over: "optionals" is "optional" and an s,
// not "option" and three letters. Spellings can share a token, as "required" and "yes" do. Digits
// form numbers only within parentheses, where blanks are invalid; outside, a 7 is a letter token.
TEST_F(Scanner, TokensFollowLongestMatch) {
  struct Case {
    const char *input;
    const char *tokens;
  } cases[] = {
      {"", ""},
      {"# only a comment\n\n", ""},
      {"options", "option L(s)"},
      {"optionals", "no L(s)"},
      {"Required", "L(R) L(e) L(q) L(u) L(i) L(r) L(e) L(d)"},
      {"required yes optional no", "yes yes no no"},
      {"longdouble long double longlong", "T(8) T(5) T(7) T(9)"},
      {"string int short float enum", "T(2) T(3) T(4) T(6) T(10)"},
      {"versiontext sectiondesc groupoption modeoption modedesc",
       "versiontext sectiondesc groupoption modeoption modedesc"},
      {"tonal", "L(t) on L(a) L(l)"},
      {"7 ? Q - xy", "L(7) L(?) L(Q) L(-) L(x) L(y)"},
      {"default=\"3\",\"4\"", "default = S(3) , S(4)"},
      {"text\"a\"#comment \"not a string\"\ntext", "text S(a) text"},
      {"\r\ntext\r\n", "text"},
      {"text\f", "text X(\f)"},
      {"a_b", "L(a) X(_) L(b)"},
      {"x\xc3\xa9", "L(x) X(\xc3) X(\xa9)"},
      {"multiple(1-3) multiple(07-) multiple(-5)",
       "multiple ( N(1) - N(3) ) multiple ( N(07) - ) multiple ( - N(5) )"},
      {"multiple( 1 - 3 )", "multiple ( X( ) N(1) X( ) - X( ) N(3) X( ) )"},
      {"(a\"x)", "( X(a) X(\") X(x) )"},
      {"(1#note\n)", "( N(1) X() )"},
      {"(2-", "( N(2) -"},
      {"\"unterminated", ""},
  };
  for (const Case &c : cases) {
    // Some inputs stop inside parentheses or an open literal, so each one needs a fresh state.
    reader.reset();
    EXPECT_EQ(scan(c.input), c.tokens) << "input: " << c.input;
    if (in_) std::fclose(in_);
    in_ = nullptr;
  }
}

// The lengths are explicit because a plain C string would stop at the NUL: 6 bytes go in, and 11
// characters are expected back, the NUL among them.
TEST_F(Scanner, NulByteIsInvalid) { EXPECT_EQ(scan(std::string("no\0yes", 6)), std::string("no X(\0) yes", 11)); }

// Inside a literal a NUL is a token of its own, on the line where it stands; in a comment it
// is skipped with the rest of the line.
TEST_F(Scanner, NulByteInALiteralOrAComment) {
  open(std::string("# \0\n\"a\nb\0\"", 10));
  EXPECT_EQ(scanner.lex(), TOK_NUL);
  EXPECT_EQ(scanner.yylloc.first_line, 3);
}

// Only two escapes are resolved: \n becomes a line break, and a backslash before a real line break
// joins the lines. Others keep their backslash, so \" stays two characters in the value.
TEST_F(Scanner, StringLiteralValues) {
  struct Case {
    const char *input;
    const char *value;
  } cases[] = {
      {R"("a\nb")", "a\nb"},
      {R"("\\n")", "\\\\n"},
      {R"("\\\n")", "\\\\\\n"},  // a lone backslash, then the three characters \\n
      {R"("say \"hi\"")", "say \\\"hi\\\""},
      {R"("a\tb\x")", "a\\tb\\x"},
      {"\"two\nlines\"", "two\nlines"},
      {"\"joined \\\nline\"", "joined line"},
      {"\"tab\there\r\"", "tab\there\r"},
      {R"("ends with \" still open")", "ends with \\\" still open"},
      {"\"\"", ""},
  };
  for (const Case &c : cases) {
    reader.reset();
    open(c.input);
    ASSERT_EQ(scanner.lex(), TOK_STRING) << c.input;
    EXPECT_EQ(scanner.yylval.text, c.value) << c.input;
    // The token text is just a quote mark; the content is found in yylval.text alone.
    EXPECT_EQ(scanner.yytext, "\"");
    EXPECT_EQ(scanner.lex(), TOK_END);
    std::fclose(in_);
    in_ = nullptr;
  }
}

TEST_F(Scanner, TokenTextOfEachKind) {
  open("option \"x\" q\f");
  EXPECT_EQ(scanner.lex(), TOK_OPTION);
  EXPECT_EQ(scanner.yytext, "option");
  EXPECT_EQ(scanner.lex(), TOK_STRING);
  EXPECT_EQ(scanner.yytext, "\"");
  EXPECT_EQ(scanner.lex(), TOK_LETTER);
  EXPECT_EQ(scanner.yytext, "q");
  EXPECT_EQ(scanner.lex(), TOK_INVALID);
  EXPECT_EQ(scanner.yytext, "\f");
  EXPECT_EQ(scanner.lex(), TOK_END);
  EXPECT_EQ(scanner.yytext, "");
  EXPECT_EQ(scanner.lex(), TOK_END);  // and stays at the end
}

TEST_F(Scanner, LineBreakCountsAndCopiesTheNextLine) {
  open("text \"a\"\n  option \"b\"\n");
  EXPECT_EQ(scanner.argwright_count_line, 1);
  EXPECT_STREQ(scanner.linebuf, "");  // line 1 has no preceding line break
  scanner.lex();
  scanner.lex();
  // Four for the keyword, one blank and three for the literal with its quotes.
  EXPECT_EQ(scanner.tokenpos, 8);
  EXPECT_EQ(scanner.lex(), TOK_OPTION);
  EXPECT_EQ(scanner.argwright_count_line, 2);
  EXPECT_EQ(scanner.yylloc.first_line, 2);
  EXPECT_STREQ(scanner.linebuf, "  option \"b\"");
  // The column restarts at the break: two blanks and six letters.
  EXPECT_EQ(scanner.tokenpos, 8);
  EXPECT_EQ(scanner.lex(), TOK_STRING);
  EXPECT_EQ(scanner.tokenpos, 12);
  EXPECT_EQ(scanner.lex(), TOK_END);
  EXPECT_EQ(scanner.argwright_count_line, 3);
  EXPECT_STREQ(scanner.linebuf, "");
}

// A tab adds eight wherever it stands and does not move to a tab stop: from 17, tab, blank and y
// give 17 + 8 + 1 + 1 = 27.
TEST_F(Scanner, EachTabCountsEightColumns) {
  open("\n\t\tx\t y");
  EXPECT_EQ(scanner.lex(), TOK_LETTER);
  EXPECT_EQ(scanner.tokenpos, 17);
  EXPECT_EQ(scanner.lex(), TOK_LETTER);
  EXPECT_EQ(scanner.tokenpos, 27);
}

TEST_F(Scanner, LineTextKeepsTheFirst1023Characters) {
  std::string line(5000, 'x');
  open("\n" + line + "\nz");
  EXPECT_EQ(scanner.lex(), TOK_LETTER);
  EXPECT_EQ(std::strlen(scanner.linebuf), 1023u);
  EXPECT_EQ(std::string(scanner.linebuf), line.substr(0, 1023));
  // Copying the line only looks ahead: the column has moved by the one letter read.
  EXPECT_EQ(scanner.tokenpos, 1);
}

// A break within a literal clears the line text instead of copying the next line, and it stays
// empty for the rest of the line where the literal ends. The next break outside a literal fills it
// again.
TEST_F(Scanner, LineBreaksInsideAStringEmptyTheLineText) {
  open("\ntext \"one\n\ntwo\" x\ny");
  EXPECT_EQ(scanner.lex(), TOK_TEXT);
  EXPECT_STREQ(scanner.linebuf, "text \"one");
  EXPECT_EQ(scanner.lex(), TOK_STRING);
  EXPECT_EQ(scanner.yylval.text, "one\n\ntwo");
  EXPECT_EQ(scanner.argwright_count_line, 4);
  EXPECT_STREQ(scanner.linebuf, "");
  // Counted from the last break inside the literal: three letters and the closing quote.
  EXPECT_EQ(scanner.tokenpos, 4);
  EXPECT_EQ(scanner.lex(), TOK_LETTER);
  EXPECT_STREQ(scanner.linebuf, "");
  EXPECT_EQ(scanner.lex(), TOK_LETTER);
  EXPECT_EQ(scanner.argwright_count_line, 5);
  EXPECT_STREQ(scanner.linebuf, "y");
}

TEST_F(Scanner, ColumnsInsideAString) {
  // \\n counts two columns, \n one, \" two, anything else one.
  open(R"("\\n\n\"ab")");
  EXPECT_EQ(scanner.lex(), TOK_STRING);
  // The terms are the opening quote, \\n, \n, \", the two letters and the closing quote: 9 columns
  // for 11 characters of input.
  EXPECT_EQ(scanner.tokenpos, 1 + 2 + 1 + 2 + 2 + 1);
}

TEST_F(Scanner, InvalidCharacterDoesNotAdvanceTheColumn) {
  open("ab\f");
  scanner.lex();
  scanner.lex();
  EXPECT_EQ(scanner.lex(), TOK_INVALID);
  EXPECT_EQ(scanner.tokenpos, 2);
}

TEST_F(Scanner, OptionKeywordsReportTheirLine) {
  open("\n\ngroupoption\n\"x\"");
  EXPECT_EQ(scanner.lex(), TOK_GROUPOPTION);
  EXPECT_EQ(scanner.yylloc.first_line, 3);
  EXPECT_EQ(scanner.lex(), TOK_STRING);
  EXPECT_EQ(scanner.argwright_count_line, 4);
}

TEST_F(Scanner, ResetStartsOver) {
  open("\n\n\"abc");
  EXPECT_EQ(scanner.lex(), TOK_END);
  reader.reset();
  EXPECT_EQ(scanner.argwright_count_line, 1);
  EXPECT_EQ(scanner.tokenpos, 0);
  EXPECT_STREQ(scanner.linebuf, "");
  // scan() opens a new stream over in_, so the old one is closed here; TearDown closes the new
  // one.
  std::fclose(in_);
  EXPECT_EQ(scan("\"fresh\""), "S(fresh)");  // no leftover from the open literal
}

// Large inputs go through in linear time; these would time out if they did not.
TEST_F(Scanner, HugeLinesAndLiterals) {
  const size_t mib = 1 << 20;
  open("\"" + std::string(mib, 'a') + "\" #" + std::string(mib, 'c') + "\n" + std::string(mib, '\t') + "=");
  ASSERT_EQ(scanner.lex(), TOK_STRING);
  EXPECT_EQ(scanner.yylval.text.size(), mib);
  ASSERT_EQ(scanner.lex(), TOK_EQUAL);
  EXPECT_EQ(scanner.argwright_count_line, 2);
  // Each tab counts eight and the equal sign one, 8388609 in all, although the line text was cut
  // at 1023.
  EXPECT_EQ(scanner.tokenpos, static_cast<int>(8 * mib + 1));
  EXPECT_EQ(std::strlen(scanner.linebuf), 1023u);
  std::fclose(in_);
  reader.reset();
  std::string letters;
  // Capitals match no keyword, so every character is a token of its own and the count must equal
  // the length.
  for (size_t i = 0; i < mib; ++i) letters += static_cast<char>('A' + i % 26);
  open(letters);
  size_t count = 0;
  while (scanner.lex() == TOK_LETTER) ++count;
  EXPECT_EQ(count, mib);
}

// A read error must not pass for the end of the input. The scanner ends the process itself, so
// lex() runs in the child that EXPECT_EXIT starts, and the pattern is matched against the child's
// stderr.
TEST(ScannerDeathTest, ReadFailureEndsWithStatus2) {
  // Reading a directory fails (EISDIR) after the open succeeds.
  std::FILE *dir = std::fopen("/", "r");
  ASSERT_NE(dir, nullptr);
  EXPECT_EXIT(
      {
        ::Scanner scanner;
        scanner.set_input(dir);
        scanner.lex();
      },
      ::testing::ExitedWithCode(2), "^argwright: cannot read the description: Is a directory\n$");
  std::fclose(dir);
}

#ifndef ARGWRIGHT_ASAN
// An endless literal: the scanner runs out of memory under a small address-space limit.
ssize_t endless_read(void *cookie, char *buf, size_t size) {
  // The cookie remembers whether the opening quote was delivered. After it come only a's, and the
  // full size is returned each time, so neither a closing quote nor an end of file arrives.
  bool &opened = *static_cast<bool *>(cookie);
  std::memset(buf, 'a', size);
  if (!opened && size > 0) buf[0] = '"';
  opened = true;
  return static_cast<ssize_t>(size);
}

// Meant for the child of a death test: the limit holds for the whole process and is not lifted
// again.
void scan_endless_literal_with_little_memory() {
  std::FILE *statm = std::fopen("/proc/self/statm", "r");
  unsigned long pages = 0;
  // Status 3 differs from the expected 2, so a failed setup cannot look like a pass.
  if (!statm || std::fscanf(statm, "%lu", &pages) != 1) std::exit(3);
  rlimit lim{};
  // Fills in the hard limit as well, which setrlimit needs to be no lower than the new soft one.
  getrlimit(RLIMIT_AS, &lim);
  // The size already mapped plus 256 MiB: enough to start scanning, yet soon used up by the
  // literal.
  lim.rlim_cur = pages * 4096 + (256ul << 20);
  setrlimit(RLIMIT_AS, &lim);
  bool opened = false;
  cookie_io_functions_t io{endless_read, nullptr, nullptr, nullptr};
  ::Scanner scanner;
  scanner.set_input(fopencookie(&opened, "r", io));
  scanner.lex();
}

// Not in a build with the address sanitizer, which reserves the address space itself: the
// test command builds the unit tests once more without the sanitizers for it.
TEST(ScannerDeathTest, OutOfMemoryEndsWithStatus2) {
  // Both the status and the whole message are checked, so a crash or an uncaught exception would
  // fail here.
  EXPECT_EXIT(scan_endless_literal_with_little_memory(), ::testing::ExitedWithCode(2),
              "^argwright: not enough memory to read the description\n$");
}
#endif

}  // namespace
