// The table of option kinds: its rows stand at their kind numbers, and the lists outside the
// code that name the kinds' keywords (editor syntax, fuzz dictionaries, the hint that lists
// the kinds) are in step with it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "argsdef.h"
#include "description_hints.h"
#include "support.h"

namespace {

TEST(OptionKinds, RowsStandAtTheirNumbersAndKeywordsFindThem) {
  std::set<std::string> keywords, constants;
  for (int id = 0; id < ARG_KIND_COUNT; ++id) {
    const OptionKind &kind = option_kind(id);
    SCOPED_TRACE(kind.constant);
    EXPECT_EQ(kind.id, id);
    EXPECT_TRUE(constants.insert(kind.constant).second);
    // Whatever takes an argument has a placeholder and a value field; a keyword names it.
    EXPECT_EQ(kind.placeholder != nullptr, kind.takes_argument());
    if (kind.takes_argument()) {
      EXPECT_NE(kind.c_type, nullptr);
    }
    if (!kind.keyword) continue;
    EXPECT_TRUE(keywords.insert(kind.keyword).second);
    const unsigned length = static_cast<unsigned>(std::string(kind.keyword).size());
    EXPECT_EQ(option_kind_by_keyword(kind.keyword, length), &kind);
  }
  EXPECT_EQ(option_kind_by_keyword("flag", 4), nullptr);  // a flag is an attribute, no kind word
  EXPECT_EQ(&option_kind(-1), &option_kind(ARG_NO));
  EXPECT_EQ(&option_kind(ARG_KIND_COUNT), &option_kind(ARG_NO));
}

// A kind whose numbers may end in a letter reads them with the letter multiplied out; what
// does not fit stays out of range, and what is no number with a letter stays as written.
TEST(OptionKinds, SuffixLettersAreMultipliedOut) {
  static const KindSuffix units[] = {{'K', 1024}, {'M', 1024 * 1024}, {0, 0}};
  OptionKind kind = option_kind(ARG_LONG);
  kind.suffixes = units;
  const struct {
    const char *text, *plain;
  } cases[] = {
      {"2K", "2048"},
      {"0x10M", "16777216"},
      {"-3K", "-3072"},
      {"12", "12"},
      {"", ""},
      {"K", "K"},
      {"3X", "3X"},
      {"1KK", "1KK"},
      {"2 K", "2 K"},
      {"9007199254740991K", "9223372036854774784"},
      {"-9007199254740992K", "-9223372036854775808"},
      {"9007199254740992K", "9223372036854775808"},
      {"-9223372036854775807M", "-9223372036854775809"},
      {"99999999999999999999K", "9223372036854775808"},
  };
  for (const auto &c : cases) EXPECT_EQ(kind.plain_number(c.text), c.plain) << c.text;
  EXPECT_EQ(option_kind(ARG_LONG).plain_number("2K"), "2K");  // a kind without letters
}

// Every keyword of a kind, and nothing else, is what a description may write as a type.
TEST(OptionKinds, KeywordListsOutsideTheCodeNameEveryKind) {
  std::set<std::string> expected;
  for (const OptionKind &kind : option_kinds)
    if (kind.keyword) expected.insert(kind.keyword);

  const std::string vim = awtest::read_file(ARGWRIGHT_SOURCE_DIR "/contrib/vim/syntax/awd.vim");
  const std::string marker = "syn keyword awdType";
  const size_t at = vim.find(marker);
  ASSERT_NE(at, std::string::npos);
  std::istringstream line(vim.substr(at + marker.size(), vim.find('\n', at) - at - marker.size()));
  std::set<std::string> typed;
  for (std::string word; line >> word;) typed.insert(word);
  EXPECT_EQ(typed, expected);

  // the hint that lists the kinds, for a word that names a type of another language
  ErrorWord bool_word;
  bool_word.word = "bool";
  const std::string hint = syntax_error_hint(bool_word);
  for (const std::string &keyword : expected)
    EXPECT_TRUE(hint.find(" " + keyword + ",") != std::string::npos ||
                hint.find(" " + keyword + " and") != std::string::npos)
        << hint;

  for (const char *dict : {"/fuzz/awd.dict", "/fuzz/generator.dict"}) {
    const std::string text = awtest::read_file(std::string(ARGWRIGHT_SOURCE_DIR) + dict);
    for (const std::string &keyword : expected)
      EXPECT_NE(text.find("\"" + keyword + "\"\n"), std::string::npos) << dict << ": " << keyword;
  }
}

}  // namespace
