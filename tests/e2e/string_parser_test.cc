// End-to-end: the command-string parser of a generated program, alone and together with
// the configuration-file reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.h"

namespace {

const char *const string_awd = R"(package "sample"
version "1.0"
option "verbose" v "Be verbose" flag off
option "level" l "Level" int optional
option "title" t "Title" string optional
option "tag" - "Tags" string multiple optional
option "req" r "Required one" int required
)";

// ./prog ENTRY STRING PROG [ENTRY STRING PROG ...]: parses each STRING in turn into one
// structure, with PROG as the program name ("-" for none), through ENTRY:
//   s  <parser>_string (initialising, checking required options)
//   n  <parser>_string2 initialising, without required checks
//   k  <parser>_string2 keeping what earlier parses stored (override 0, initialize 0)
//   o  <parser>_string2 with override (override 1, initialize 0)
//   x  <parser>_string_ext with override 0, initialize 0, check_ambiguity 1
//   f  <parser>_config_file reading the file named STRING (override 0, initialize 0)
// All but s leave out the required checks.
// After each call it prints the result and the structure, inputs included.
const char *const string_main = R"C(#include <stdio.h>
#include <string.h>
#include "cmdline.h"

static void print(const struct argwright_args_info *a, int result) {
  unsigned i;
  printf("result %d:", result);
  if (a->verbose_given) printf(" verbose");
  if (a->level_given) printf(" level=%d", a->level_arg);
  if (a->title_given) printf(" title=[%s]", a->title_arg);
  for (i = 0; i < a->tag_given; ++i) printf(" tag=[%s]", a->tag_arg[i]);
  for (i = 0; i < a->inputs_num; ++i) printf(" input=[%s]", a->inputs[i]);
  printf("\n");
}

int main(int argc, char **argv) {
  struct argwright_args_info ai;
  struct cmdline_parser_params params;
  int i, result = 0;
  cmdline_parser_init(&ai);
  for (i = 1; i + 2 < argc; i += 3) {
    const char *prog = strcmp(argv[i + 2], "-") ? argv[i + 2] : NULL;
    cmdline_parser_params_init(&params);
    params.initialize = 0;
    params.check_required = 0;
    switch (argv[i][0]) {
    case 's': result = cmdline_parser_string(argv[i + 1], &ai, prog); break;
    case 'n': result = cmdline_parser_string2(argv[i + 1], &ai, prog, 0, 1, 0); break;
    case 'k': result = cmdline_parser_string2(argv[i + 1], &ai, prog, 0, 0, 0); break;
    case 'o': result = cmdline_parser_string2(argv[i + 1], &ai, prog, 1, 0, 0); break;
    case 'x':
      params.check_ambiguity = 1;
      result = cmdline_parser_string_ext(argv[i + 1], &ai, prog, &params);
      break;
    default: result = cmdline_parser_config_file(argv[i + 1], &ai, &params); break;
    }
    print(&ai, result);
  }
  cmdline_parser_free(&ai);
  return result;
}
)C";

class StringParser : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string &cc : awtest::c_compilers()) {
      for (bool as_cxx : {false, true}) {
        if (as_cxx && cc != awtest::c_compilers().front()) continue;
        progs_.emplace_back(new awtest::GeneratedProgram);
        errors_.push_back(progs_.back()->build(
            string_awd, {"--string-parser", "--conf-parser", "--unamed-opts", "--no-handle-error"}, string_main,
            cc, {}, as_cxx));
      }
    }
  }
  static void TearDownTestSuite() {
    for (awtest::GeneratedProgram *p : progs_) delete p;
    progs_.clear();
    errors_.clear();
  }
  void SetUp() override {
    for (const std::string &e : errors_) ASSERT_EQ(e, "");
  }

  static std::vector<awtest::GeneratedProgram *> progs_;
  static std::vector<std::string> errors_;
};

std::vector<awtest::GeneratedProgram *> StringParser::progs_;
std::vector<std::string> StringParser::errors_;

TEST_F(StringParser, SplitsAtRunsOfBlanksAndTabs) {
  struct Case {
    const char *string;
    const char *prog;
    const char *out;
  };
  const Case cases[] = {
      {"-v -l 3", "me", "result 0: verbose level=3\n"},
      {"-v  -l\t\t 3   ", "me", "result 0: verbose level=3\n"},
      {"--title=a\"b -- x y", "me", "result 0: title=[a\"b] input=[x] input=[y]\n"},
      // no quoting: quotes are characters of the words
      {"-t 'two words'", "me", "result 0: title=['two] input=[words']\n"},
      // a string that begins with a blank or a tab is one single argument
      {" -v -l 3", "me", "result 0: input=[ -v -l 3]\n"},
      {"\t-v", "me", "result 0: input=[\t-v]\n"},
      // without a program name the first word stands in its place
      {"me -v", "-", "result 0: verbose\n"},
      {"-v -l 3", "-", "result 0: level=3\n"},
      {"", "me", "result 0:\n"},
      {"", "-", "result 0:\n"},
      {"   ", "me", "result 0: input=[   ]\n"},
  };
  for (const awtest::GeneratedProgram *p : progs_) {
    for (const Case &c : cases) {
      awtest::RunResult r = p->run({"n", c.string, c.prog});
      EXPECT_EQ(r.status, 0) << "[" << c.string << "] " << r.err;
      EXPECT_EQ(r.out, c.out) << "[" << c.string << "]";
      EXPECT_EQ(r.err, "") << "[" << c.string << "]";
    }
  }
}

TEST_F(StringParser, MessagesNameTheGivenProgramOrTheFirstWord) {
  const awtest::GeneratedProgram &p = *progs_.front();
  awtest::RunResult r = p.run({"n", "-l 3x", "me"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "me: invalid numeric value: 3x\n");
  r = p.run({"n", "first -l 1 -l 2", "-"});
  EXPECT_EQ(r.err, "first: `--level' (`-l') option given more than once\n");
  r = p.run({"n", "--bogus", "me"});
  EXPECT_EQ(r.err, "me: unrecognized option '--bogus'\n");
  // <parser>_string checks the required options
  r = p.run({"s", "-v", "me"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "me: '--req' ('-r') option required\n");
  r = p.run({"s", "-v -r 1", "me"});
  EXPECT_EQ(r.status, 0) << r.err;
  // neither a program name nor a word: the package name stands in, not a null pointer
  r = p.run({"s", "", "-"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "sample: '--req' ('-r') option required\n");
}

TEST_F(StringParser, MergesWithEarlierParses) {
  const awtest::GeneratedProgram &p = *progs_.front();
  awtest::RunResult r = p.run({"n", "-l 1 -t a --tag x", "me", "k", "-l 2 -v --tag y", "me", "o", "-l 3 -t b", "me"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "result 0: level=1 title=[a] tag=[x]\n"
            "result 0: verbose level=1 title=[a] tag=[x] tag=[y]\n"
            "result 0: verbose level=3 title=[b] tag=[x] tag=[y]\n");
  r = p.run({"n", "-l 1", "me", "x", "-l 2", "me"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "result 0: level=1\nresult 1: level=1\n");
  EXPECT_EQ(r.err, "me: `--level' (`-l') option given more than once\n");
}

TEST_F(StringParser, SharedArgumentListStartsEmptyEveryCall) {
  // a failing read or parse leaves nothing behind for the next call (and, built with
  // sanitizers, nothing leaked at exit)
  const awtest::GeneratedProgram &p = *progs_.front();
  p.dir().write("bad.conf", "title first\nlevel 5\ntitle 'unterminated\n");
  p.dir().write("good.conf", "tag file\n");
  awtest::RunResult r = p.run({"f", "bad.conf", "-", "n", "-v", "me", "f", "good.conf", "-", "k", "-l 2x", "me",
                               "k", "--tag s", "me"});
  EXPECT_EQ(r.out,
            "result 1:\n"
            "result 0: verbose\n"
            "result 0: verbose tag=[file]\n"
            "result 1: verbose level=2 tag=[file]\n"
            "result 0: verbose level=2 tag=[file] tag=[s]\n");
  EXPECT_EQ(r.err,
            "sample:bad.conf:3: unterminated string in configuration file\n"
            "me: invalid numeric value: 2x\n");
}

}  // namespace
