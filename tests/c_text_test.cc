// What the generator does to the texts it places in C: literals and comments.
#include "gm_private.h"

#include <gtest/gtest.h>

namespace {

// The rule of the generator's literals over a whole C text: every backslash in a literal
// starts an escape of standard C, texts in comments end no comment and open none.
TEST(GeneratedCText, EscapesAreThoseOfStandardC) {
  const struct {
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
  EXPECT_EQ(comment_text("* / and / * stay"), "* / and / * stay");
}

}  // namespace
