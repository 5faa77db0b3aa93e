// Tests of the description parser: statements, their effects on the model, the points where
// statements complete, the error reports and the stack limit.
#include "parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "argsdef.h"
#include "tool_shared.h"
#include "model.h"
#include "reader.h"
#include "scanner.h"
#include "support.h"

namespace {

// The last line of a report: the prefix, col blanks and the caret.
std::string caret(const std::string &prefix, int col) { return prefix + std::string(col, ' ') + "^\n"; }

// Runs the description parser on texts held in memory and checks its result, its printed report
// and the model it fills. parse opens the text as a stream, hands it to the scanner and calls
// yyparse, which returns 0 for an accepted description, 1 for an error and 2 when the parser's
// stack is full. The model and the reader keep their state after a parse, so that tests can look
// at both, and a test that parses more than once calls reset in between. Larger inputs come from
// the regression files and the corpus on disk.
class Parser : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  // Closes the stream of the last parse, which parse itself leaves open, while the text behind it
  // still exists.
  void TearDown() override { reset(); }

  void reset() {
    // A new Registry also drops the automatic_options function, which is why it is set again right
    // after this.
    model = Registry();
    // As the tool reads: an args statement may turn its help and version options off.
    model.automatic_options = [](const opt_text &args) { return automatic_options(ToolSettings(), args); };
    // The reader lets go of the stream before it is closed, and of current_option, which pointed
    // into the model just replaced.
    reader.reset();
    if (in_) std::fclose(in_);
    // Keeps the next reset, at the latest the one in TearDown, from closing the same stream twice.
    in_ = nullptr;
  }

  // Parses text as the file `file` (standard input when null); err gets what was printed.
  int parse(const std::string &text, const char *file = nullptr) {
    // The stream reads from this buffer and outlives the call, so the text is kept in a member and
    // not in a local.
    text_ = text;
    in_ = fmemopen(text_.empty() ? const_cast<char *>("") : &text_[0], text_.size(), "r");
    EXPECT_NE(in_, nullptr);
    // Without a name the reports begin with "argwright:" in place of the file name.
    if (file) model.argwright_input_filename = file;
    reader.scanner.set_input(in_);
    ::testing::internal::CaptureStderr();
    // Parses the whole input in one call; messages go to standard error, which is why it is
    // captured around this call only.
    int result = yyparse(reader.scanner, reader.parser, model);
    err = ::testing::internal::GetCapturedStderr();
    return result;
  }

  // Walks the list from its start. The index has to be below the number of options, as nothing
  // checks it here.
  argwright_option &option(size_t index) {
    auto it = model.argwright_options.begin();
    std::advance(it, index);
    return **it;
  }

  Registry model;
  // Its parser part holds current_option, a plain pointer to a record owned by model, so the two
  // have to be reset together.
  ReaderState reader;
  std::string err;
  // The buffer under in_; it must not change while that stream is open.
  std::string text_;
  // Owned by the fixture and closed by reset; null when no parse has been made since.
  std::FILE *in_ = nullptr;
};

// Whole reports, caret lines included.
TEST_F(Parser, ErrorReports) {
  struct Case {
    const char *what;
    std::string input;
    int result;
    std::string report;
  } cases[] = {
      {"syntax error on line 1: no line text yet", "package \"p\" foo\n", 1, "argwright:1: syntax error f\n"},
      {"unknown word after the properties",
       "# 1\n# 2\n# 3\noption \"level\" l \"Level of detail\" int required foo\n", 1,
       "prog.awd:4: syntax error f\n"
       "prog.awd:4: option \"level\" l \"Level of detail\" int required foo\n" +
           caret("prog.awd:4: ", 49)},
      {"two tabs and an invalid character", "text \"a\"\n\t\t\f\n", 1,
       "prog.awd:2: syntax error \f\n"
       "prog.awd:2: \t\t\f\n" +
           caret("prog.awd:2: ", 16)},
      {"capitalised keyword", "\noption \"a\" a \"b\" Required", 1,
       "prog.awd:2: syntax error R\n"
       "prog.awd:2: option \"a\" a \"b\" Required\n" +
           caret("prog.awd:2: ", 18) + "prog.awd:2: hint: 'Required' is no keyword; did you mean 'required'?\n"},
      {"misspelt kind: kinds are keywords too", "\noption \"a\" a \"b\" Strng", 1,
       "prog.awd:2: syntax error S\n"
       "prog.awd:2: option \"a\" a \"b\" Strng\n" +
           caret("prog.awd:2: ", 18) + "prog.awd:2: hint: 'Strng' is no keyword; did you mean 'string'?\n"},
      {"required word before the group description", "\ndefgroup \"g\" yes groupdesc=\"x\"", 1,
       "prog.awd:2: syntax error groupdesc\n"
       "prog.awd:2: defgroup \"g\" yes groupdesc=\"x\"\n" +
           caret("prog.awd:2: ", 26)},
      {"default without quotes", "\noption \"n\" n \"d\" int default=3", 1,
       "prog.awd:2: syntax error 3\n"
       "prog.awd:2: option \"n\" n \"d\" int default=3\n" +
           caret("prog.awd:2: ", 30) + "prog.awd:2: hint: values are written in double quotes: \"3\"\n"},
      {"blank inside a range", "\noption \"n\" n \"d\" multiple( 2-5 )", 1,
       "prog.awd:2: syntax error  \n"
       "prog.awd:2: option \"n\" n \"d\" multiple( 2-5 )\n" +
           caret("prog.awd:2: ", 26)},
      {"line break inside a range: reported on the range's line", "\noption \"n\" n \"d\" multiple(2\n-5)", 1,
       "prog.awd:2: syntax error \n"
       "prog.awd:2: option \"n\" n \"d\" multiple(2\n" +
           caret("prog.awd:2: ", 27)},
      {"empty range", "option \"n\" n \"d\" multiple()", 1, "argwright:1: syntax error )\n"},
      {"lone minus in a range", "option \"n\" n \"d\" multiple(-)", 1, "argwright:1: syntax error )\n"},
      {"unterminated range", "option \"n\" n \"d\" multiple(2-", 1, "argwright:1: syntax error \n"},
      {"unterminated string: at its opening quote", "\npackage \"p", 1,
       "prog.awd:2: syntax error \n"
       "prog.awd:2: package \"p\n" +
           caret("prog.awd:2: ", 8) + "prog.awd:2: hint: this string has no closing double quote\n"},
      {"trailing comma in values", "option \"n\" n \"d\" values=\"a\",\noption \"m\" m \"d\"", 1,
       "prog.awd:2: syntax error option\n"
       "prog.awd:2: option \"m\" m \"d\"\n" +
           caret("prog.awd:2: ", 6)},
      {"binary input",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0",
                   9),
       1, "argwright:1: syntax error \x7f\n"},
      {"NUL byte: the token text ends at it, as a C string would", std::string("\0", 1), 1,
       "argwright:1: syntax error \n"},
      {"missing letter", "option \"n\" \"d\"", 1, "argwright:1: syntax error \"\n"},
      {"two letters", "option \"n\" nm \"d\"", 1, "argwright:1: syntax error m\n"},
      {"property keyword without a statement", "\nsectiondesc=\"x\"", 1,
       "prog.awd:2: syntax error sectiondesc\n"
       "prog.awd:2: sectiondesc=\"x\"\n" +
           caret("prog.awd:2: ", 11)},
      {"end of input inside a statement", "\ndefgroup", 1,
       "prog.awd:2: syntax error \n"
       "prog.awd:2: defgroup\n" +
           caret("prog.awd:2: ", 8)},
      {"second package: at its closing quote", "package \"a\"\npackage \"b\" # again\n", 1,
       "prog.awd:2: package redefined \"\n"
       "prog.awd:2: package \"b\" # again\n" +
           caret("prog.awd:2: ", 11)},
      {"second package spanning lines: no line text", "package \"a\"\npackage \"b\nc\"\n", 1,
       "prog.awd:3: package redefined \"\n"},
      {"each single-use statement",
       "version \"1\" purpose \"p\" description \"d\" usage \"u\" versiontext \"v\" usage \"w\"", 1,
       "argwright:1: usage redefined \"\n"},
      {"group redefined: at the next statement's keyword", "defgroup \"g\"\ndefgroup \"g\"\n\n  text \"t\"", 1,
       "prog.awd:4: group redefined text\n"
       "prog.awd:4:   text \"t\"\n" +
           caret("prog.awd:4: ", 6)},
      {"group redefined at the end of the input", "defgroup \"g\" no\ndefgroup \"g\" groupdesc=\"x\"\n", 1,
       "prog.awd:3: group redefined \n"},
      {"group redefined with a required word: at the word", "defgroup \"g\"\ndefgroup \"g\" required", 1,
       "prog.awd:2: group redefined required\n"
       "prog.awd:2: defgroup \"g\" required\n" +
           caret("prog.awd:2: ", 21)},
      {"mode redefined with a description: at its closing quote",
       "defmode \"m\"\ndefmode \"m\" modedesc=\"x\"\ndefmode", 1,
       "prog.awd:2: mode redefined \"\n"
       "prog.awd:2: defmode \"m\" modedesc=\"x\"\n" +
           caret("prog.awd:2: ", 24)},
      {"option check names the keyword's line",
       "# 1\n# 2\n# 3\n# 4\n# 5\n# 6\noption \"verbose\"\n  v \"Be chatty\"\n  flag\ntext \"t\"", 1,
       "prog.awd:7: you must specify the default flag status\nprog.awd:7: hint: write: flag on, or flag off\n"},
      {"option clash", "option \"a\" x \"d\" optional\noption \"b\" x \"d\" optional", 1,
       "prog.awd:2: short option redefined 'x'\nprog.awd:2: hint: option 'a' (line 1) has the letter 'x' already\n"},
      {"option check from standard input", "\n\ngroupoption \"a\" - \"d\" optional", 1,
       "argwright:3: missing group specification\n"},
  };
  for (const Case &c : cases) {
    reset();
    // The expected report itself tells how to parse: if it starts with "argwright:", the case is
    // read without a file name.
    bool from_stdin = c.report.rfind("argwright:", 0) == 0;
    int result = parse(c.input, from_stdin ? nullptr : "prog.awd");
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(err, c.report) << c.what;
  }
}

TEST_F(Parser, EmptyAndCommentOnlyDescriptionsAreAccepted) {
  // The second input has a comment, an empty line, blanks with a tab and a carriage return before
  // the last line break; none of them may count as a token.
  for (const char *input : {"", "# nothing\n\n   \t# here\r\n"}) {
    reset();
    EXPECT_EQ(parse(input), 0);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(model.argwright_options.empty());
    // A package that was never given has no value, which is different from an empty one.
    EXPECT_FALSE(model.argwright_package.has_value());
  }
}

// Statements need no line break between them. A second args statement replaces the first, where a
// second package or usage would be an error. The description of a group comes before its required
// word; the other way round is a syntax error.
TEST_F(Parser, GlobalStatementsFillTheModel) {
  ASSERT_EQ(parse("package \"pkg\" version \"1.0\" purpose \"p\" description \"d\"\n"
                  "usage \"u\" versiontext \"vt\" args \"--one\" args \"--two\"\n"
                  "defgroup \"zeta\" groupdesc=\"Z\" yes defgroup \"alpha\" no defgroup \"mid\"\n"
                  "defmode \"m1\" defmode \"m2\" modedesc=\"M\"\n"),
            0)
      << err;
  EXPECT_EQ(model.argwright_package, "pkg");
  EXPECT_EQ(model.argwright_version, "1.0");
  EXPECT_EQ(model.argwright_purpose, "p");
  EXPECT_EQ(model.argwright_description, "d");
  EXPECT_EQ(model.argwright_usage, "u");
  EXPECT_EQ(model.argwright_versiontext, "vt");
  EXPECT_EQ(model.current_args, "--two");
  // Looking up a missing name with [] would add it, so the number of groups is checked before the
  // lookups.
  ASSERT_EQ(model.argwright_groups.size(), 3u);
  EXPECT_EQ(model.argwright_groups["zeta"].description, "Z");
  EXPECT_TRUE(model.argwright_groups["zeta"].is_required);
  EXPECT_FALSE(model.argwright_groups["alpha"].is_required);
  // A group without a required word is not required.
  EXPECT_FALSE(model.argwright_groups["mid"].is_required);
  EXPECT_EQ(model.argwright_modes["m1"].description, "");
  EXPECT_EQ(model.argwright_modes["m2"].description, "M");
}

// The first option gives several properties twice. For default, and for optional against required,
// the last one given holds, so the option ends up required with the default "b".
TEST_F(Parser, OptionRecordFromTheStatement) {
  ASSERT_EQ(parse("section \"Input\"\n"
                  "option \"in-file\" i \"Where to read\" string typestr=\"FILE\" default=\"a\"\n"
                  "  default=\"b\" details=\"more\" dependon=\"other\" argoptional hidden\n"
                  "  values=\"a\",\"b\",\"a\" optional required\n"
                  "section \"Output\" sectiondesc=\"Out\"\n"
                  "option \"count\" - \"How many\" long double multiple(007-12) no\n"
                  "option \"fast\" f \"Go\" flag on\n",
                  "prog.awd"),
            0)
      << err;
  ASSERT_EQ(model.argwright_options.size(), 3u);
  argwright_option &in = option(0);
  EXPECT_EQ(in.long_name, "in-file");
  EXPECT_EQ(in.short_name, 'i');
  EXPECT_EQ(in.description, "Where to read");
  EXPECT_EQ(in.kind, ARG_STRING);
  EXPECT_EQ(in.type_label, "FILE");
  EXPECT_EQ(in.default_value, "b");  // the later one wins
  EXPECT_EQ(in.details_text, "more");
  EXPECT_EQ(in.depends_on, "other");
  EXPECT_TRUE(in.arg_optional);
  EXPECT_TRUE(in.is_hidden);
  EXPECT_EQ(in.is_required, 1);
  EXPECT_TRUE(in.required_explicit);
  ASSERT_NE(in.accepted_values, nullptr);
  // The values keep their order, and the repeated "a" is kept too.
  EXPECT_EQ(in.accepted_values->toString(false), "\"a\", \"b\", \"a\"");
  EXPECT_FALSE(in.is_multiple);
  EXPECT_FALSE(in.min_occurrences.has_value());
  EXPECT_EQ(in.section_name, "Input");
  // The section "Input" was given without a description, so there is no value here, not an empty
  // text.
  EXPECT_FALSE(in.section_description.has_value());
  // Compares addresses: the option points to the file name held by the model and has no copy, so
  // it depends on the model keeping that string in place.
  EXPECT_EQ(in.source_file, &*model.argwright_input_filename);
  EXPECT_EQ(in.source_line, 2);

  argwright_option &count = option(1);
  // A hyphen in place of the letter is stored as 0.
  EXPECT_EQ(count.short_name, 0);
  EXPECT_EQ(count.kind, ARG_DOUBLE);  // long, then double: the later wins
  EXPECT_TRUE(count.is_multiple);
  // The bounds are kept as the text that was written, leading zeros included, and not as numbers.
  EXPECT_EQ(count.min_occurrences, "007");
  EXPECT_EQ(count.max_occurrences, "12");
  EXPECT_EQ(count.is_required, 0);
  EXPECT_EQ(count.section_name, "Output");
  EXPECT_EQ(count.section_description, "Out");
  EXPECT_EQ(count.source_line, 6);

  argwright_option &fast = option(2);
  EXPECT_EQ(fast.kind, ARG_FLAG);
  EXPECT_EQ(fast.flag_default, 1);
  EXPECT_EQ(reader.parser.current_option, &fast);
}

// The last word that sets a kind wins, flag included, and a list of values alone makes the option
// a string. A bound left open is stored as "0": multiple(2-) gives 2 and 0, multiple(-5) gives 0
// and 5, and plain multiple gives 0 and 0. A single number sets both bounds. A later plain
// multiple also wipes an earlier range.
TEST_F(Parser, KindWordsAndRanges) {
  struct Case {
    const char *props;
    int kind;
    const char *min;  // null: not multiple
    const char *max;
  } cases[] = {
      {"flag int", ARG_INT, nullptr, nullptr},
      {"int flag off", ARG_FLAG, nullptr, nullptr},
      {"longdouble", ARG_LONGDOUBLE, nullptr, nullptr},
      {"values=\"x\"", ARG_STRING, nullptr, nullptr},
      {"short multiple", ARG_SHORT, "0", "0"},
      {"multiple(3)", ARG_NO, "3", "3"},
      {"multiple(2-)", ARG_NO, "2", "0"},
      {"multiple(-5)", ARG_NO, "0", "5"},
      {"multiple(1-3) multiple", ARG_NO, "0", "0"},
  };
  for (const Case &c : cases) {
    reset();
    ASSERT_EQ(parse(std::string("option \"o\" o \"d\" ") + c.props), 0) << c.props << ": " << err;
    argwright_option &opt = option(0);
    EXPECT_EQ(opt.kind, c.kind) << c.props;
    // A null min in the table stands for an option that is not multiple, and then the bounds are
    // not looked at.
    EXPECT_EQ(opt.is_multiple, c.min != nullptr) << c.props;
    if (c.min) {
      EXPECT_EQ(opt.min_occurrences, c.min) << c.props;
      EXPECT_EQ(opt.max_occurrences, c.max) << c.props;
    }
  }
}

// The group is looked up when the option statement completes, so a definition further down comes
// too late. The second parse has the same texts with the group defined first.
TEST_F(Parser, FreeTextGoesToTheLastPlainOption) {
  ASSERT_EQ(parse("text \"lead\\n\"\n"
                  "option \"a\" a \"d\" optional\n"
                  "text \"one\" groupoption \"b\" b \"d\" group=\"g\" text \"two\"\n"
                  "defgroup \"g\"\n",
                  "prog.awd"),
            1);  // the group option names a group defined only later
  EXPECT_EQ(err, "prog.awd:3: group undefined\n");
  reset();
  ASSERT_EQ(parse("defgroup \"g\" text \"lead\\n\"\n"
                  "option \"a\" a \"d\" optional\n"
                  "text \"one\" groupoption \"b\" b \"d\" group=\"g\" text \"two\"\n"),
            0)
      << err;
  ASSERT_EQ(model.argwright_options.size(), 2u);
  // The description has a backslash and the letter n inside the quotes; the model holds a real
  // line break.
  EXPECT_EQ(option(0).leading_text, "lead\n");
  // The text after the group option goes back to option a and is joined to "one" with nothing in
  // between.
  EXPECT_EQ(option(0).trailing_text, "onetwo");
  EXPECT_FALSE(option(1).leading_text.has_value());
  EXPECT_FALSE(option(1).trailing_text.has_value());
  // The group option did not take over as the current option, which is why later text passes it
  // by.
  EXPECT_EQ(reader.parser.current_option, &option(0));
}

// Texts gather until an option comes, and the first option takes them as its leading text even if
// it is a group option. That does not make it the current option, so the text after it has no
// owner yet.
TEST_F(Parser, FreeTextBeforeAGroupOptionWithoutPlainOption) {
  ASSERT_EQ(parse("defgroup \"g\" text \"first\" text \"second\"\n"
                  "groupoption \"b\" b \"d\" group=\"g\"\n"
                  "text \"after\"\n"),
            0)
      << err;
  EXPECT_EQ(option(0).leading_text, "firstsecond");
  EXPECT_FALSE(option(0).trailing_text.has_value());
  EXPECT_EQ(reader.parser.current_option, nullptr);
  EXPECT_EQ(model.current_text, "after");  // waits for the run sequence
}

// The second option fails because a flag needs on or off. What was completed before it stays in
// the model, so a caller must go by the result and not by whether the model has contents.
TEST_F(Parser, ModelKeepsWhatCameBeforeTheError) {
  EXPECT_EQ(parse("package \"p\" option \"a\" a \"d\" optional\n"
                  "option \"b\" b \"d\" flag\n"
                  "option \"c\" c \"d\""),
            1);
  EXPECT_EQ(model.argwright_package, "p");
  ASSERT_EQ(model.argwright_options.size(), 1u);  // b failed its check and is not in the list
  EXPECT_EQ(option(0).long_name, "a");
  reset();
  // A statement followed by a token that cannot follow it is not complete: nothing is added.
  EXPECT_EQ(parse("option \"a\" a \"d\" optional _"), 1);
  EXPECT_EQ(err, "argwright:1: syntax error _\n");
  EXPECT_TRUE(model.argwright_options.empty());
}

// The check is made as the option is read, against the args text known at that point. The same
// statement placed after the option therefore comes too late, as the last parse shows.
TEST_F(Parser, HelpNeedsNoHelpFromAnEarlierArgsStatement) {
  EXPECT_EQ(parse("option \"help\" h \"Help\" optional"), 1);
  EXPECT_EQ(err, "argwright:1: if you want to redefine --help, please use option --no-help\n");
  reset();
  EXPECT_EQ(parse("args \"--no-help\" option \"help\" h \"Help\" optional"), 0) << err;
  reset();
  EXPECT_EQ(parse("option \"help\" h \"Help\" optional args \"--no-help\""), 1);
}

// A right-recursive statement sequence keeps an entry per statement: start entry, 9,997
// statements and the empty rest fill the 9,999 usable entries.
TEST_F(Parser, StackHoldsAtMost9997FreeTexts) {
  // One statement per line, so the line in the report below is also the number of the statement
  // that did not fit.
  std::string texts;
  for (int i = 0; i < 9997; ++i) texts += "text \"a\"\n";
  EXPECT_EQ(parse(texts), 0) << err.substr(0, 200);
  // With no option to take them the texts pile up in current_text, one character for each
  // statement.
  EXPECT_EQ(model.current_text->size(), 9997u);
  reset();
  // Result 2 sets a full stack apart from an error in the description, which gives 1.
  EXPECT_EQ(parse(texts + "text \"a\"\n"), 2);
  EXPECT_EQ(err,
            "argwright:9998: memory exhausted \"\n"
            "argwright:9998: text \"a\"\n" +
                caret("argwright:9998: ", 8));
  EXPECT_EQ(model.current_text->size(), 9997u);  // the last statement did not complete
}

// With 9,987 options the stack holds the start entry, 9,986 finished options and 12 entries for
// the last one, together 9,999, which just fits. One more option makes it 10,000.
TEST_F(Parser, LongStatementsLowerTheLimit) {
  // Each option leaves one entry; the last one read needs 12 at its deepest.
  std::string options;
  // The range at the end of each option is what takes the statement to its full depth.
  for (int i = 0; i < 9987; ++i)
    options += "option \"o" + std::to_string(i) + "\" - \"d\" optional multiple(1-2)\n";
  EXPECT_EQ(parse(options), 0) << err.substr(0, 200);
  reset();
  EXPECT_EQ(parse(options + "option \"last\" - \"d\" optional multiple(1-2)\n"), 2);
  // The entry that does not fit is the one for the closing parenthesis. Only the first line is
  // compared; the text of the line and the caret follow it.
  EXPECT_EQ(err.substr(0, err.find('\n')), "argwright:9988: memory exhausted )");
}

// Inputs the fuzzers found (tests/data/fuzz: the reader's and the generator's): each must be
// read to a result without crashing or leaking.
TEST_F(Parser, FuzzRegressionInputs) {
  const std::string dir = std::string(ARGWRIGHT_SOURCE_DIR) + "/tests/data/fuzz";
  // Counts the inputs so that an empty directory cannot pass as success.
  size_t read = 0;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    reset();
    int result = parse(awtest::read_file(entry.path().string()));
    // These inputs may well be wrong as descriptions, so any of the three results will do. A crash
    // would end the test program before this line.
    EXPECT_TRUE(result >= 0 && result <= 2) << entry.path();
    ++read;
  }
  EXPECT_GT(read, 0u) << "no regression inputs in " << dir;
}

// Every real-world description must be accepted as it is.
TEST_F(Parser, AcceptsTheCorpus) {
  // corpus_missing gives the reason as text, or an empty string when the corpus is there. The skip
  // leaves the test at once, so nothing below runs without the files.
  if (std::string why = awtest::corpus_missing(); !why.empty()) GTEST_SKIP() << why;
  const std::string dir = awtest::corpus_dir();
  std::vector<std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".awd") files.push_back(entry.path().filename().string());
  // Without this a directory holding no descriptions would pass, as the loop would have nothing to
  // do.
  EXPECT_FALSE(files.empty()) << "no .awd files in " << dir;
  for (const std::string &name : files) {
    reset();
    // The file name is passed on so that an unexpected report says which description it is about.
    EXPECT_EQ(parse(awtest::read_file(dir + "/" + name), name.c_str()), 0) << name << ":\n" << err;
    // Acceptance alone is not enough, since an empty description is accepted as well.
    EXPECT_FALSE(model.argwright_options.empty()) << name;
  }
}

}  // namespace
