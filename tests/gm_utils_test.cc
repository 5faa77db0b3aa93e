// Canonisers, path and text helpers, wrap_cstr and the predicates over the option list.
#include "text_utils.h"
#include "gm_private.h"

#include <gtest/gtest.h>

#include "argsdef.h"
#include "model.h"
#include "model_view.h"

namespace {

// One row of the table below. The helpers share a signature, so a plain function pointer lets one
// loop drive them; fn_name is carried along because a pointer cannot print its own name when a
// case fails.
struct NameCase {
  std::string (*fn)(const std::string &);
  const char *fn_name;
  std::string input;
  std::string expected;
};

// The rows pin where similar helpers differ. canonize_name turns the blank into an underscore and
// canonize_names keeps it. c_identifier works byte by byte, so a two-byte UTF-8 letter gives two
// underscores, and it leaves a leading digit alone. strip_path cuts at the last slash if there is
// one and looks at backslashes only otherwise: "a\b/c\d" gives "c\d".
TEST(GmUtils, NameTransforms) {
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

TEST(GmUtils, StringContainsNeedsAPresentText) {
  // The cast gives the null pointer the type of a C string.
  EXPECT_FALSE(string_contains(static_cast<const char *>(nullptr), "x"));
  // An absent text does not contain even the empty needle.
  EXPECT_FALSE(string_contains(opt_text(), ""));
  EXPECT_TRUE(string_contains("a %s b", "%s"));
  EXPECT_TRUE(string_contains(opt_text("abc"), "bc"));
  EXPECT_FALSE(string_contains(opt_text("abc"), "cb"));
}

TEST(GmUtils, NotNewlinesCountsLeadingLineBreaks) {
  // In the last row the carriage return and two line feeds before x make 3; the line feed after x
  // is not leading and does not count.
  const std::pair<const char *, int> cases[] = {{"", 0}, {"x\n", 0}, {"\n\n", 2}, {"\r\n\nx\n", 3}};
  for (const auto &c : cases) {
    // Starts at a value that no row expects, so a result of 0 shows that the function really
    // stored its count.
    int count = -1;
    EXPECT_EQ(not_newlines(c.first, count), c.second) << c.first;
    EXPECT_EQ(count, c.second) << c.first;
  }
}

// from is the column where the text starts, and from + extra is the indent after a break: 32 and 2
// give 34 blanks. In expected a break is a backslash and an n, two characters, as it stands in a C
// literal.
struct WrapCase {
  unsigned from;
  unsigned extra;
  std::string text;
  std::string expected;
};

TEST(GmUtils, WrapCstr) {
  // Longer than a whole line: it moves to a new line once and is then left unsplit, although it
  // still runs past the limit.
  const std::string word100(100, 'w');
  // For the row of x, y and z: 70 + 1 + 10 is 81, so y goes to a new line and the column becomes
  // 10, not 11. Then 10 + 1 + 68 is 79, which still fits; counting the dropped blank would give 80
  // and a second break.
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
    // Must be new for each row, since wrap_cstr appends to what the string holds.
    std::string out;
    wrap_cstr(out, c.from, c.extra, c.text);
    EXPECT_EQ(out, c.expected) << "from " << c.from << " +" << c.extra << ": \"" << c.text << "\"";
  }
}

TEST(GmUtils, WrapCstrAppends) {
  std::string out = "pre:";
  // The caller states the column already reached, here 4 for the four characters of "pre:".
  wrap_cstr(out, 4, 0, "text");
  EXPECT_EQ(out, "pre:text");
}

class Predicates : public ::testing::Test {
 protected:
  // An optional option of the kind; the caller adjusts the rest.
  argwright_option &add(int kind, bool multiple = false) {
    auto opt = std::make_unique<argwright_option>();
    opt->long_name = "opt" + std::to_string(model.argwright_options.size());
    opt->description = "d";
    opt->kind = kind;
    opt->is_required = 0;
    opt->is_multiple = multiple;
    model.argwright_options.push_back(std::move(opt));
    return *model.argwright_options.back();
  }

  Registry model;
};

TEST_F(Predicates, NothingHoldsForPlainOptions) {
  add(ARG_NO);
  add(ARG_FLAG).flag_default = 0;
  EXPECT_FALSE(ModelView(model).has_multiple_options());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_type());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_default());
  EXPECT_FALSE(ModelView(model).has_multiple_options_string());
  EXPECT_FALSE(ModelView(model).has_multiple_options_all_string());
  EXPECT_FALSE(ModelView(model).has_options_with_type());
  EXPECT_FALSE(ModelView(model).has_options_with_mode());
  EXPECT_FALSE(ModelView(model).has_options_with_details(false));
  EXPECT_FALSE(ModelView(model).has_required());
  EXPECT_FALSE(ModelView(model).has_dependencies());
  EXPECT_FALSE(ModelView(model).has_hidden_options());
  EXPECT_FALSE(ModelView(model).has_values());
}

TEST_F(Predicates, EachPropertyIsFound) {
  add(ARG_INT);
  EXPECT_TRUE(ModelView(model).has_options_with_type());
  add(ARG_STRING).mode_name = "m";
  EXPECT_TRUE(ModelView(model).has_options_with_mode());
  add(ARG_STRING).depends_on = "opt0";
  EXPECT_TRUE(ModelView(model).has_dependencies());
  add(ARG_NO).is_hidden = true;
  EXPECT_TRUE(ModelView(model).has_hidden_options());
  add(ARG_ENUM).accepted_values = std::make_unique<AcceptedValues>();
  EXPECT_TRUE(ModelView(model).has_values());
  add(ARG_NO).is_required = 1;
  EXPECT_TRUE(ModelView(model).has_required());
  EXPECT_FALSE(ModelView(model).has_multiple_options());
}

TEST_F(Predicates, MultipleOptions) {
  add(ARG_STRING);  // not multiple: does not count for the multiple predicates
  argwright_option &counted = add(ARG_NO, true);
  counted.has_default = 1;  // has nowhere to go
  counted.default_value = "x";
  EXPECT_TRUE(ModelView(model).has_multiple_options());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_default());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_type());
  EXPECT_FALSE(ModelView(model).has_multiple_options_string());
  EXPECT_TRUE(ModelView(model).has_multiple_options_all_string());
  add(ARG_STRING, true);
  EXPECT_TRUE(ModelView(model).has_multiple_options_with_type());
  EXPECT_TRUE(ModelView(model).has_multiple_options_string());
  EXPECT_TRUE(ModelView(model).has_multiple_options_all_string());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_default());
  argwright_option &count = add(ARG_INT, true);
  EXPECT_FALSE(ModelView(model).has_multiple_options_all_string());
  count.has_default = 1;
  count.default_value = "1";
  EXPECT_TRUE(ModelView(model).has_multiple_options_with_default());
}

TEST_F(Predicates, DetailsOfHiddenOptionsCountOnlyWhenNotStrict) {
  argwright_option &opt = add(ARG_NO);
  opt.details_text = "more";
  opt.is_hidden = true;
  EXPECT_TRUE(ModelView(model).has_options_with_details(false));
  EXPECT_FALSE(ModelView(model).has_options_with_details(true));
  add(ARG_NO).details_text = "";
  EXPECT_TRUE(ModelView(model).has_options_with_details(true));
}

TEST_F(Predicates, RequiredGroupAloneMakesRequired) {
  add(ARG_NO).group_name = "g";
  model.argwright_groups["g"] = Group{"", false};
  EXPECT_FALSE(ModelView(model).has_required());
  model.argwright_groups["h"] = Group{"", true};
  EXPECT_TRUE(ModelView(model).has_required());
}

}  // namespace

namespace {

// What the generator does to its C text last: every backslash in a literal starts an escape of
// standard C, texts in comments end no comment and open none.
TEST(GeneratedCText, EscapesAreThoseOfStandardC) {
  const struct {
    // Values decide as well as spelling: \x0041 and \377 fit a byte and stay, \x100 and \400 do
    // not and get their backslash doubled. \U0010FFFF is the last code point and stays, \U00110000
    // lies past it. \e is no standard escape but has a meaning, so it becomes \033 instead.
    const char *code, *expected;
  } cases[] = {
      {R"(p("a\gb\q");)", R"(p("a\\gb\\q");)"},
      {R"(s = "\e[1mbold\E[0m";)", R"(s = "\033[1mbold\033[0m";)"},
      {R"("\x41\x0041\x100\x\xg")", R"("\x41\x0041\\x100\\x\\xg")"},
      {R"("\u00e9\U0010FFFF\u0024\u0041\u12\uD800\U00110000")",
       R"("\u00e9\U0010FFFF\u0024\\u0041\\u12\\uD800\\U00110000")"},
      {R"("\101\0\377\400\777\8")", R"("\101\0\377\\400\\777\\8")"},
      // Escapes C reads, and backslashes outside literals, stay as they are.
      {R"(c = '\''; d = '\\'; e = "?\?=\"\\g\n\t\a\v";)", R"(c = '\''; d = '\\'; e = "?\?=\"\\g\n\t\a\v";)"},
      {"/* \\g */ x = 1; // \\q\n#include \"a\\g.h\"\n", "/* \\g */ x = 1; // \\q\n#include \"a\\g.h\"\n"},
      {R"("\g" /* "\g" */ '\g')", R"("\\g" /* "\g" */ '\\g')"},
  };
  for (const auto &c : cases) EXPECT_EQ(with_c_escapes(c.code), c.expected) << c.code;
}

TEST(GeneratedCText, CommentTextEndsAndOpensNoComment) {
  EXPECT_EQ(comment_text("a */ b /* c /**/ d"), "a * / b / * c / ** / d");
  // Markers that are already split come back unchanged.
  EXPECT_EQ(comment_text("* / and / * stay"), "* / and / * stay");
}

}  // namespace
