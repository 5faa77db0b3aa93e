// The pieces of argwright-doc's writers that the end-to-end tests reach only in part: which
// type labels complete to files or directories, the filling of a script's fixed text, and
// roff text (its input lines and the characters beyond ASCII).
#include <gtest/gtest.h>

#include "completion.h"
#include "roff.h"
#include "shell_quote.h"

namespace {

TEST(DocWriters, TypeLabelsThatNameFilesOrDirectories) {
  const struct {
    const char *label;
    ArgCompletion what;
  } cases[] = {
      {"FILE", ArgCompletion::files},
      {"filename", ArgCompletion::files},
      {"Files", ArgCompletion::files},
      {"PATH", ArgCompletion::files},
      {"PATHNAME", ArgCompletion::files},
      {"CONFIG_FILE", ArgCompletion::files},
      {"input-path", ArgCompletion::files},
      {"DIR", ArgCompletion::directories},
      {"directory", ArgCompletion::directories},
      {"OUT-DIR", ArgCompletion::directories},
      {"DIRS", ArgCompletion::directories},
      {"PROFILE", ArgCompletion::nothing},
      {"FILESYSTEM", ArgCompletion::nothing},
      {"DIRECTION", ArgCompletion::nothing},
      {"STRING", ArgCompletion::nothing},
      {"_FILE", ArgCompletion::nothing},
      {"", ArgCompletion::nothing},
  };
  for (const auto &c : cases) EXPECT_EQ(completion_of_label(c.label), c.what) << c.label;
}

TEST(DocWriters, ScriptValuesAreNeverScannedAgain) {
  EXPECT_EQ(fill_script("a @X@ b @Y@ @Z@ c@", {{"X", "@Y@"}, {"Y", "y"}}), "a @Y@ b y @Z@ c@");
  EXPECT_EQ(fill_script("\"${list[@]}\" @X@", {{"X", "x"}}), "\"${list[@]}\" x");
}

TEST(DocWriters, RoffLinesStayShortAndNeverStartARequest) {
  const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
  const std::string out = roff_lines(words + " .dot 'quote " + words);
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = out.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_TRUE(line[0] != '.' && line[0] != '\'' && line[0] != ' ') << line;
  }
  EXPECT_EQ(roff_lines(".a"), "\\&.a\n");
  EXPECT_EQ(roff_lines("  'b  c  "), "\\&'b  c\n");
  EXPECT_EQ(roff_lines(""), "");
}

TEST(DocWriters, RoffEscapesWhatRoffWouldRead) {
  EXPECT_EQ(roff_escape("a\\b-c\td"), "a\\eb\\-c d");
  EXPECT_EQ(roff_escape("2026-01-31", true), "2026-01-31");
  // UTF-8 as named characters; a byte that is no UTF-8, or a sequence cut short, as '?'.
  EXPECT_EQ(roff_escape("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"), "\\[u00E9]\\[u20AC]\\[u1F600]");
  EXPECT_EQ(roff_escape("a\xff"
                        "b\xc3"),
            "a?b?");
  EXPECT_EQ(roff_escape("\xc0\xaf\xed\xa0\x80"), "?????");
  EXPECT_EQ(roff_argument("say \"hi\""), "\"say \\(dqhi\\(dq\"");
}

}  // namespace
