// The canonisers, the path helper and the wrapping of help texts.
#include "text_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "support.h"

namespace {

struct NameCase {
  std::string (*fn)(const std::string &);
  const char *fn_name;
  std::string input;
  std::string expected;
};

TEST(TextUtils, NameTransforms) {
  const NameCase cases[] = {
      {canonize_name, "canonize_name", "my group.a-b/c", "my_group_a_b_c"},
      {canonize_name, "canonize_name", "a+b*c", "a+b*c"},
      {canonize_names, "canonize_names", "my group.a-b/c", "my group_a_b_c"},
      {canonize_names, "canonize_names", "cmdline-parser.h", "cmdline_parser_h"},
      {canonize_enum, "canonize_enum", "-1", "MINUS_1"},
      {canonize_enum, "canonize_enum", "a+b", "aPLUS_b"},
      {canonize_enum, "canonize_enum", "1.5", "1.5"},
      {canonize_enum, "canonize_enum", "+-", "PLUS_MINUS_"},
      {c_identifier, "c_identifier", "valid_Name9", "valid_Name9"},
      {c_identifier, "c_identifier", "9lives", "9lives"},
      {c_identifier, "c_identifier", "1.5", "1_5"},
      {c_identifier, "c_identifier", "a b:c\"d'\\e", "a_b_c_d__e"},
      {c_identifier, "c_identifier", "caf\xc3\xa9", "caf__"},
      {to_upper, "to_upper", "cmdline_parser-2.h", "CMDLINE_PARSER-2.H"},
      {strip_path, "strip_path", "dir/sub/file.h", "file.h"},
      {strip_path, "strip_path", "dir\\sub\\file.h", "file.h"},
      {strip_path, "strip_path", "a\\b/c\\d", "c\\d"},
      {strip_path, "strip_path", "file.h", "file.h"},
      {strip_path, "strip_path", "dir/", ""},
  };
  for (const NameCase &c : cases) EXPECT_EQ(c.fn(c.input), c.expected) << c.fn_name << "(\"" << c.input << "\")";
}

struct WrapCase {
  unsigned from;
  unsigned extra;
  std::string text;
  std::string expected;
};

TEST(TextUtils, Wrap) {
  const std::string word100(100, 'w');
  const WrapCase cases[] = {
      {32, 2, "Print help, including all details and hidden options, and exit",
       "Print help, including all details and hidden\\n" + std::string(34, ' ') + "options, and exit"},
      {32, 2, "", ""},
      {10, 2, "abc\n", "abc\\n"},
      {32, 2, word100, "\\n" + std::string(34, ' ') + word100},
      // Each line break counts, a carriage return and line feed give two.
      {0, 4, "a\r\nb", "a\\n\\n    b"},
      {5, 1, "\nb", "\\n      b"},
      // Blanks between words stay when no break falls there.
      {0, 0, "a  b", "a  b"},
      // Column 79 is still allowed; 80 breaks.
      {0, 3, std::string(79, 'x'), std::string(79, 'x')},
      {0, 3, std::string(78, 'x') + " y", std::string(78, 'x') + "\\n   y"},
      // After a break the column is the continuation column plus the word without its blanks.
      {0, 0, std::string(70, 'x') + " " + std::string(10, 'y') + " " + std::string(68, 'z'),
       std::string(70, 'x') + "\\n" + std::string(10, 'y') + " " + std::string(68, 'z')},
      // A backslash-n already in the text is two ordinary characters.
      {0, 0, "ab\\ncd", "ab\\ncd"},
      {76, 0, "ab\\ncd", "\\n" + std::string(76, ' ') + "ab\\ncd"},
      // A word of blanks only keeps its blanks at a break.
      {78, 2, "a   ", "a\\n" + std::string(80, ' ') + "   "},
  };
  for (const WrapCase &c : cases) {
    std::string out;
    wrap_text(out, c.from, c.extra, c.text);
    EXPECT_EQ(awtest::breaks_as_escapes(out), c.expected)
        << "from " << c.from << " +" << c.extra << ": \"" << c.text << "\"";
  }
}

TEST(TextUtils, WrapAppends) {
  std::string out = "pre:";
  wrap_text(out, 4, 0, "text");
  EXPECT_EQ(out, "pre:text");
}

}  // namespace
