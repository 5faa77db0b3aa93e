// End-to-end: --suggestions (the closest long names and values, the option and range of an
// invalid number, the line to --help after every usage error) and --usage-status, with the
// C library's getopt_long and the embedded one, on the command line, in a configuration file
// and in a string.
#include <gtest/gtest.h>

#include <memory>

#include "e2e.h"
#include "memcheck.h"

namespace {

const char *const suggest_awd = R"(package "prog"
version "1.0"
option "color" - "When to colour" values="auto","always","never" optional
option "colour" - "A colour" string optional
option "count" c "Count" int optional
option "small" s "Small" short optional
option "wide" w "Wide" long optional
option "ratio" - "Ratio" double optional
option "verbose" v "Verbose" optional
option "name" n "Name" string required
option "x" x "Needs verbose" optional dependon="verbose"
option "debug-dump" - "Dumps" hidden optional
defgroup "g"
groupoption "ga" - "Ga" group="g"
groupoption "gb" - "Gb" group="g"
defmode "A"
defmode "B"
modeoption "ma" - "Ma" mode="A" optional
modeoption "mb" - "Mb" mode="B" optional
)";

// a ARGS: parses the arguments; c FILE: reads the configuration file; s TEXT: parses the
// text; q ARGS: parses without messages. It prints the result when the parser returns.
const char *const suggest_main = R"c(#include <stdio.h>
#include <string.h>
#include "cmdline.h"

int main (int argc, char **argv)
{
  struct argwright_args_info ai;
  struct cmdline_parser_params params;
  int r;
  cmdline_parser_params_init (&params);
  if (argc > 2 && strcmp (argv[1], "c") == 0)
    r = cmdline_parser_configfile (argv[2], &ai, 0, 1, 1);
  else if (argc > 2 && strcmp (argv[1], "s") == 0)
    r = cmdline_parser_string (argv[2], &ai, "prog");
  else
    {
      params.print_errors = strcmp (argv[1], "q") != 0;
      argv[1] = argv[0];
      r = cmdline_parser_ext (argc - 1, argv + 1, &ai, &params);
    }
#ifdef CMDLINE_PARSER_USAGE_STATUS
  printf ("status=%d usage=%d\n", r, CMDLINE_PARSER_USAGE_STATUS);
#else
  printf ("status=%d\n", r);
#endif
  cmdline_parser_free (&ai);
  return 0;
}
)c";

const char *const try_line = "Try './prog --help' for more information.";

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

std::vector<std::string> with_name(std::vector<std::string> args) {
  args.insert(args.begin(), {"a", "-n", "me"});
  return args;
}

// One program per compiler (and as C++) and per getopt_long: the C library's message and the
// embedded one's differ, the lines after it do not.
struct Built {
  std::string label;
  std::unique_ptr<awtest::GeneratedProgram> prog;
};

class Suggestions : public ::testing::Test {
 protected:
  static std::vector<Built> &programs() {
    static std::vector<Built> built;
    return built;
  }
  static void SetUpTestSuite() {
    for (const awtest::Build &b : awtest::every_build())
      for (bool embedded : {false, true}) {
        std::vector<std::string> args{"--suggestions", "--usage-status=2", "--conf-parser", "--string-parser"};
        if (embedded) args.push_back("--include-getopt");
        Built p{b.compiler + (b.as_cxx ? " (C++)" : "") + (embedded ? " embedded getopt" : ""),
                std::make_unique<awtest::GeneratedProgram>()};
        const std::string error = p.prog->build(suggest_awd, args, suggest_main, b.compiler, {}, b.as_cxx);
        EXPECT_EQ(error, "") << p.label;
        if (error.empty()) programs().push_back(std::move(p));
      }
  }
  static void TearDownTestSuite() { programs().clear(); }
};

// Expects a usage error: status 2, nothing on standard output, the detail lines (after the
// first message line, which the getopt_long in use words its own way) and the Try line last.
void expect_usage_error(const awtest::RunResult &r, const std::vector<std::string> &details) {
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.out, "");
  std::vector<std::string> lines = lines_of(r.err);
  ASSERT_EQ(lines.size(), details.size() + 2) << r.err;
  for (size_t i = 0; i < details.size(); ++i) EXPECT_EQ(lines[i + 1], details[i]) << r.err;
  EXPECT_EQ(lines.back(), try_line);
}

TEST_F(Suggestions, MistypedLongOptionsNearAndFar) {
  struct Case {
    const char *arg;
    const char *suggestion;  // "" for none
  };
  const Case cases[] = {
      {"--colro=auto", "./prog: did you mean '--color'?"},      // two letters swapped
      {"--verbse", "./prog: did you mean '--verbose'?"},        // a letter missing
      {"--verbosee", "./prog: did you mean '--verbose'?"},      // a letter too many
      {"--colur=red", "./prog: did you mean one of '--color', '--colour'?"},  // as close to both
      {"--co=1", "./prog: did you mean one of '--color', '--colour', '--count'?"},  // ambiguous prefix
      {"--xyzzy", ""},                                          // far from everything
      {"--vbs", ""},                                            // too many edits for its length
      {"--debug-dumq", ""},                                     // close to a hidden option only
      // getopt_long took these, and refused their argument: nothing to suggest
      {"--verb=3", ""},
      {"--verbose=3", ""},
      {"-q", ""},  // short options get no suggestion
  };
  for (const Built &p : programs())
    for (const Case &c : cases) {
      SCOPED_TRACE(p.label + " " + c.arg);
      awtest::RunResult r = p.prog->run(with_name({c.arg}));
      if (*c.suggestion)
        expect_usage_error(r, {c.suggestion});
      else
        expect_usage_error(r, {});
    }
}

TEST_F(Suggestions, ValuesAndNumbersNameTheOption) {
  const std::string values = "./prog: the accepted values of '--color' are: auto, always, never";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> lines;  // every line but the Try line
  };
  const std::vector<Case> cases = {
      {{"--color=alwys"},
       {"./prog: invalid argument, \"alwys\", for option `--color'", values, "./prog: did you mean 'always'?"}},
      {{"--color=a"},
       {"./prog: ambiguous argument, \"a\", for option `--color'", values, "./prog: did you mean one of 'auto', 'always'?"}},
      {{"--color=purple"}, {"./prog: invalid argument, \"purple\", for option `--color'", values}},
      {{"-c", "99999999999"},
       {"./prog: invalid numeric value for '--count' ('-c'): 99999999999 (out of range: -2147483648 to 4294967295)"}},
      {{"-c", "12x"}, {"./prog: invalid numeric value for '--count' ('-c'): 12x"}},
      {{"-s", "-32769"}, {"./prog: invalid numeric value for '--small' ('-s'): -32769 (out of range: -32768 to 65535)"}},
      {{"-w", "9223372036854775808"},
       {"./prog: invalid numeric value for '--wide' ('-w'): 9223372036854775808 (out of range: "
        "-9223372036854775808 to 9223372036854775807)"}},
      {{"--ratio=1e999"}, {"./prog: invalid numeric value for '--ratio': 1e999 (out of range)"}},
  };
  for (const Built &p : programs())
    for (const Case &c : cases) {
      SCOPED_TRACE(p.label + " " + c.args.front());
      awtest::RunResult r = awtest::run_memchecked(*p.prog, with_name(c.args));
      EXPECT_EQ(r.status, 2) << r.err;
      std::vector<std::string> expected = c.lines;
      expected.push_back(try_line);
      EXPECT_EQ(lines_of(r.err), expected);
    }
}

// Every usage error the parser reports itself ends with the Try line, once.
TEST_F(Suggestions, EveryUsageErrorEndsWithTheTryLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"a"},                                       // the required option missing
      {"a", "-n", "me", "-c"},                     // an argument missing
      {"a", "-n", "me", "-n", "you"},              // given more than once
      {"a", "-n", "me", "--ga", "--gb"},           // two options of a group
      {"a", "-n", "me", "--ma", "--mb"},           // options of two modes
      {"a", "-n", "me", "-x"},                     // a dependency not met
  };
  for (const Built &p : programs())
    for (const std::vector<std::string> &args : cases) {
      SCOPED_TRACE(p.label + " " + args.back());
      awtest::RunResult r = p.prog->run(args);
      EXPECT_EQ(r.status, 2) << r.err;
      std::vector<std::string> lines = lines_of(r.err);
      ASSERT_GE(lines.size(), 2u) << r.err;
      EXPECT_EQ(lines.back(), try_line);
      EXPECT_EQ(r.err.find(try_line), r.err.rfind(try_line)) << r.err;
    }
  // a valid command line says nothing
  for (const Built &p : programs()) EXPECT_EQ(p.prog->run(with_name({"-v", "-x", "--debug-dump"})).err, "") << p.label;
}

// Without print_errors the getopt_long message, the suggestions and the Try line are left out.
TEST_F(Suggestions, PrintErrorsOffSilencesThem) {
  for (const Built &p : programs()) {
    awtest::RunResult r = p.prog->run({"q", "-n", "me", "--verbse"});
    EXPECT_EQ(r.status, 2) << p.label;
    EXPECT_EQ(r.err, "") << p.label;
  }
}

TEST_F(Suggestions, ConfigurationFileAndString) {
  for (const Built &p : programs()) {
    SCOPED_TRACE(p.label);
    // the reader names the program by its package, the string parser by the name it is given
    const std::string tail = "Try 'prog --help' for more information.\n";
    p.prog->dir().write("typo.conf", "name = me\nverbse\n");
    awtest::RunResult r = p.prog->run({"c", "typo.conf"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("\nprog: did you mean '--verbose'?\n" + tail), std::string::npos) << r.err;
    p.prog->dir().write("value.conf", "name = me\ncolor = nevr\n");
    r = p.prog->run({"c", "value.conf"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("\nprog: did you mean 'never'?\n" + tail), std::string::npos) << r.err;
    r = awtest::run_memchecked(*p.prog, {"s", "-n me --colro=auto"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("\nprog: did you mean '--color'?\n" + tail), std::string::npos) << r.err;
  }
}

// With --no-handle-error the parser returns EXIT_FAILURE and the header names the status; with
// --no-help there is no --help to point to; without --usage-status the status stays 1.
TEST(SuggestionsSettings, ReturnedStatusNoHelpAndDefaultStatus) {
  awtest::GeneratedProgram returned, no_help, plain;
  ASSERT_EQ(returned.build(suggest_awd, {"--suggestions", "--usage-status=64", "--no-handle-error", "-C", "-S"},
                           suggest_main),
            "");
  awtest::RunResult r = returned.run(with_name({"--verbse"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "status=1 usage=64\n");
  EXPECT_NE(r.err.find("did you mean '--verbose'?\n" + std::string(try_line) + "\n"), std::string::npos) << r.err;

  ASSERT_EQ(no_help.build(suggest_awd, {"--suggestions", "--no-help", "-C", "-S"}, suggest_main, "clang"), "");
  r = no_help.run(with_name({"--verbse"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(lines_of(r.err).back(), "./prog: did you mean '--verbose'?");
  EXPECT_EQ(r.err.find("Try"), std::string::npos) << r.err;

  // the status alone changes no message
  ASSERT_EQ(plain.build(suggest_awd, {"--usage-status=3", "-C", "-S"}, suggest_main), "");
  r = plain.run(with_name({"--verbse"}));
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
  r = plain.run(with_name({"-c", "x"}));
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "./prog: invalid numeric value: x\n");
}

// The switches work in the description's args statement as on the command line.
TEST(SuggestionsSettings, ArgsStatement) {
  awtest::GeneratedProgram prog;
  ASSERT_EQ(prog.build(std::string("args \"--suggestions --usage-status=5 -C -S\"\n") + suggest_awd, {}, suggest_main),
            "");
  awtest::RunResult r = prog.run(with_name({"--verbse"}));
  EXPECT_EQ(r.status, 5);
  EXPECT_NE(r.err.find("did you mean '--verbose'?\n" + std::string(try_line) + "\n"), std::string::npos) << r.err;
}

}  // namespace
