// The pieces of argwright-doc's writers that the end-to-end tests reach only in part: which
// type labels complete to files or directories, the filling of a script's fixed text, roff
// text (its input lines and the characters beyond ASCII), and the file of extra sections
// (its blocks, and the order of the parts).
#include <gtest/gtest.h>

#include "completion.h"
#include "roff.h"
#include "shell_quote.h"
#include "support.h"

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

// A file of extra sections as blocks: [p] for a paragraph, [e] for an example, each block's
// lines joined with '|', sections as "NAME:" before their blocks.
std::string read_back(const std::string &text) {
  awtest::TempDir dir;
  dir.write("sections", text);
  std::vector<ExtraSection> sections;
  if (!read_sections(dir.file("sections"), sections)) return "refused";
  std::string out;
  for (const ExtraSection &section : sections) {
    out += section.name + ":";
    for (const ExtraBlock &block : section.blocks) {
      out += block.example ? "[e]" : "[p]";
      for (size_t i = 0; i < block.lines.size(); ++i) out += (i ? "|" : "") + block.lines[i];
    }
    out += "\n";
  }
  return out;
}

TEST(DocWriters, SectionsFileBlocks) {
  const struct {
    const char *text;
    const char *blocks;
  } cases[] = {
      {"\n[FILES]\none\ntwo  \n\nthree\n", "FILES:[p]one|two[p]three\n"},
      // An example keeps its lines and the indentation beyond the shared one, and goes on over
      // empty lines while indented lines follow; tabs are blanks to the next multiple of 8.
      {"[EXAMPLES]\nRun:\n    a\n\n      b\n\nDone.\n", "EXAMPLES:[p]Run:[e]a||  b[p]Done.\n"},
      {"[X]\n\tx\ty\n    z\n", "X:[e]    x       y|z\n"},
      {"[X]\r\n line\r\n\r\n", "X:[e]line\n"},
      // A name given again, in any case, adds to the first; the names keep their case.
      {"[See Also]\na(1)\n[Bugs]\nsome\n[SEE ALSO]\nb(1)\n", "See Also:[p]a(1)[p]b(1)\nBugs:[p]some\n"},
      {"[ EXIT STATUS ]\n[ENVIRONMENT]\n", "EXIT STATUS:\nENVIRONMENT:\n"},
      {"[]\ntext\n", "refused"},
      {"text before\n[X]\n", "refused"},
      {"", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(read_back(c.text), c.blocks) << c.text;
}

TEST(DocWriters, PartsInTheOrderOfManPages) {
  std::vector<ExtraSection> sections;
  for (const char *name : {"SEE ALSO", "Mine", "examples", "EXIT STATUS", "Authors", "description", "Other", "FILES", "synopsis"})
    sections.push_back({name, {}});
  std::string order;
  std::vector<BuiltinPart> parts;
  for (const char *name : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "VERSION"})
    parts.push_back({name, [&order, name] {
                       order += std::string(name) + " ";
                       return std::string(name) != "DESCRIPTION";  // written only when it has a text
                     }});
  write_parts(sections, parts, [&](const ExtraSection &section, bool heading) {
    order += section.name + (heading ? "+heading " : " ");
  });
  EXPECT_EQ(order,
            "NAME SYNOPSIS synopsis DESCRIPTION description+heading OPTIONS EXIT STATUS+heading FILES+heading VERSION "
            "examples+heading Mine+heading Other+heading Authors+heading SEE ALSO+heading ");
}

}  // namespace
