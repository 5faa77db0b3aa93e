// End-to-end: options that take their values from environment variables (env="NAME" and
// --env-prefix): the precedence of the command line, the environment, a configuration file
// and the default, the conversions and messages, and what counts as given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "e2e.h"
#include "memcheck.h"

namespace {

const char *const env_awd = R"(package "sample"
version "1.0"
option "count" c "Count" int default="7" optional
option "color" - "Color" values="red","green","blue" optional
option "verbose" v "Talk" flag off
option "tag" t "Tags" string multiple optional
option "who" w "Name" string required env="SAMPLE_WHO"
option "dry-run" - "Only say" optional env="SAMPLE_DRY"
option "quiet" q "No env" optional
defgroup "g"
groupoption "ga" - "A" string group="g"
groupoption "gb" - "B" string group="g"
defmode "m1"
defmode "m2"
modeoption "ma" - "Mode one" int mode="m1" optional
modeoption "mb" - "Mode two" int mode="m2" optional
)";

// ./prog ORDER FILE [options]: ORDER "cf" parses the command line, then reads FILE with
// override 0 and initialize 0 (the order the manual gives); "fc" reads FILE first (no
// required check), then parses the command line with override 1 and initialize 0; "s" parses
// the options as one string (string parser). FILE "-": no file. Prints the structure.
const char *const env_main = R"C(#include <stdio.h>
#include <string.h>
#include "cmdline.h"

int main(int argc, char **argv) {
  struct argwright_args_info ai;
  struct cmdline_parser_params params;
  const char *order = argv[1], *file = argv[2];
  unsigned i;
  int result = 0;
  argv[2] = argv[0];
  cmdline_parser_params_init(&params);
  if (!strcmp(order, "cf")) {
    result = cmdline_parser(argc - 2, argv + 2, &ai);
    params.initialize = 0;
    if (!result && strcmp(file, "-"))
      result = cmdline_parser_config_file(file, &ai, &params);
  } else if (!strcmp(order, "fc")) {
    params.check_required = 0;
    if (strcmp(file, "-"))
      result = cmdline_parser_config_file(file, &ai, &params);
    else
      cmdline_parser_init(&ai);
    params.override = 1;
    params.initialize = 0;
    params.check_required = 1;
    if (!result)
      result = cmdline_parser_ext(argc - 2, argv + 2, &ai, &params);
  } else {
    result = cmdline_parser_string(argc > 3 ? argv[3] : "", &ai, argv[0]);
  }
  printf("result %d\n", result);
  printf("count %d %u\n", ai.count_arg, ai.count_given);
  if (ai.color_given) printf("color %s\n", ai.color_arg);
  printf("verbose %d %u\n", ai.verbose_flag, ai.verbose_given);
  for (i = 0; i < ai.tag_given; ++i) printf("tag %s\n", ai.tag_arg[i]);
  if (ai.who_given) printf("who %s\n", ai.who_arg);
  if (ai.dry_run_given) printf("dry-run %u\n", ai.dry_run_given);
  if (ai.ga_given) printf("ga %s\n", ai.ga_arg);
  if (ai.gb_given) printf("gb %s\n", ai.gb_arg);
  if (ai.ma_given) printf("ma %d\n", ai.ma_arg);
  if (ai.mb_given) printf("mb %d\n", ai.mb_arg);
  cmdline_parser_free(&ai);
  return result;
}
)C";

// The variables of a run, set in this process for the child and removed afterwards.
class Environment {
 public:
  explicit Environment(std::vector<std::pair<std::string, std::string>> vars) : vars_(std::move(vars)) {
    for (const auto &v : vars_) setenv(v.first.c_str(), v.second.c_str(), 1);
  }
  ~Environment() {
    for (const auto &v : vars_) unsetenv(v.first.c_str());
  }
  Environment(const Environment &) = delete;
  Environment &operator=(const Environment &) = delete;

 private:
  std::vector<std::pair<std::string, std::string>> vars_;
};

using Vars = std::vector<std::pair<std::string, std::string>>;

class Env : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::vector<std::string> tool_args = {"--env-prefix=SAMPLE", "--conf-parser", "--string-parser",
                                                "--no-handle-error"};
    for (const awtest::Build &b : awtest::every_build()) {
      progs_.emplace_back(new awtest::GeneratedProgram);
      errors_.push_back(progs_.back()->build(env_awd, tool_args, env_main, b.compiler, {}, b.as_cxx));
    }
    std::vector<std::string> getopt_args = tool_args;
    getopt_args.push_back("--include-getopt");
    progs_.emplace_back(new awtest::GeneratedProgram);
    errors_.push_back(progs_.back()->build(env_awd, getopt_args, env_main));
  }
  static void TearDownTestSuite() {
    for (awtest::GeneratedProgram *p : progs_) delete p;
    progs_.clear();
    errors_.clear();
  }
  void SetUp() override {
    for (const std::string &e : errors_) ASSERT_EQ(e, "");
  }

  // Runs ./prog ORDER FILE args with the variables set; FILE is written first unless empty.
  static awtest::RunResult run(const awtest::GeneratedProgram &p, const Vars &vars, const std::string &order,
                               const std::string &file, std::vector<std::string> args) {
    if (!file.empty()) p.dir().write("c.conf", file);
    args.insert(args.begin(), {order, file.empty() ? "-" : "c.conf"});
    Environment env(vars);
    return p.run(args);
  }

  static std::vector<awtest::GeneratedProgram *> progs_;
  static std::vector<std::string> errors_;
};

std::vector<awtest::GeneratedProgram *> Env::progs_;
std::vector<std::string> Env::errors_;

// Every mix of the four sources, in both reading orders: the command line wins, then the
// environment, then the file, then the default; what the environment gives counts as given.
TEST_F(Env, PrecedenceCommandLineEnvironmentFileDefault) {
  for (const awtest::GeneratedProgram *p : progs_) {
    for (const char *order : {"cf", "fc"}) {
      for (int mask = 0; mask < 8; ++mask) {
        const bool cmd = mask & 1, env = mask & 2, file = mask & 4;
        std::vector<std::string> args = {"-w", "x"};
        if (cmd) args.push_back("--count=1");
        Vars vars;
        if (env) vars.push_back({"SAMPLE_COUNT", "2"});
        std::string conf = "who y\n";
        if (file) conf += "count 3\n";
        awtest::RunResult r = run(*p, vars, order, conf, args);
        // (with override, a value stored over the file's counts once more)
        const std::string want = cmd ? "1 " : env ? "2 " : file ? "3 " : "7 0";
        SCOPED_TRACE(std::string(order) + " cmd " + std::to_string(cmd) + " env " + std::to_string(env) +
                     " file " + std::to_string(file));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("count " + want), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
      }
    }
  }
}

TEST_F(Env, ValuesAreConvertedAndCheckedAsOnTheCommandLine) {
  struct Case {
    Vars vars;
    std::vector<std::string> args;
    int status;
    const char *out;  // a part of the output
    const char *err;
  };
  const Case cases[] = {
      {{{"SAMPLE_COLOR", "gr"}}, {}, 0, "color green\n", ""},
      {{{"SAMPLE_COUNT", "0x10"}}, {}, 0, "count 16 1\n", ""},
      {{{"SAMPLE_COUNT", ""}}, {}, 0, "count 7 0\n", ""},  // empty: as if unset
      {{{"SAMPLE_TAG", "a,b"}}, {}, 0, "tag a\ntag b\n", ""},
      {{{"SAMPLE_TAG", "a,b"}}, {"-t", "c"}, 0, "verbose 0 0\ntag c\nwho", ""},
      {{{"SAMPLE_VERBOSE", "yes"}}, {}, 0, "verbose 1 1\n", ""},
      {{{"SAMPLE_VERBOSE", "On"}}, {}, 0, "verbose 1 1\n", ""},
      {{{"SAMPLE_VERBOSE", "1"}}, {}, 0, "verbose 1 1\n", ""},
      {{{"SAMPLE_VERBOSE", "false"}}, {}, 0, "verbose 0 1\n", ""},
      {{{"SAMPLE_VERBOSE", "NO"}}, {"-v"}, 0, "verbose 1 1\n", ""},
      {{{"SAMPLE_DRY", "true"}}, {}, 0, "dry-run 1\n", ""},
      {{{"SAMPLE_DRY", "off"}}, {}, 0, "who x\nresult", ""},
      // an option without a value and without env= gets no variable from the prefix
      {{{"SAMPLE_QUIET", "yes"}, {"SAMPLE_DRY_RUN", "yes"}}, {}, 0, "who x\nresult", ""},
      {{{"SAMPLE_COUNT", "abc"}}, {}, 1, "", "./prog: invalid numeric value: abc (from the environment variable SAMPLE_COUNT)\n"},
      {{{"SAMPLE_COLOR", "purple"}},
       {},
       1,
       "",
       "./prog: invalid argument, \"purple\", for option `--color' (from the environment variable SAMPLE_COLOR)\n"},
      {{{"SAMPLE_VERBOSE", "maybe"}},
       {},
       1,
       "",
       "./prog: invalid truth value: maybe (from the environment variable SAMPLE_VERBOSE)\n"},
      // a bad value the command line replaces is never read
      {{{"SAMPLE_COUNT", "abc"}}, {"-c", "4"}, 0, "count 4 1\n", ""},
  };
  for (const awtest::GeneratedProgram *p : progs_) {
    for (const Case &c : cases) {
      std::vector<std::string> args = c.args;
      args.insert(args.end(), {"-w", "x"});
      awtest::RunResult r = run(*p, c.vars, "cf", "", args);
      SCOPED_TRACE(c.vars.front().first + "=" + c.vars.front().second);
      EXPECT_EQ(r.status, c.status);
      EXPECT_NE((r.out + "result").find(c.out), std::string::npos) << r.out;
      EXPECT_EQ(r.err, c.err);
    }
  }
}

// A required option, a group and modes: a value from the environment counts as given, and
// never makes a conflict with what the command line gave.
TEST_F(Env, RequiredGroupsAndModes) {
  struct Case {
    Vars vars;
    std::vector<std::string> args;
    int status;
    const char *out;
    const char *err;
  };
  const Case cases[] = {
      {{{"SAMPLE_WHO", "bob"}}, {}, 0, "who bob\n", ""},
      {{{"SAMPLE_WHO", "bob"}}, {"-w", "al"}, 0, "who al\n", ""},
      {{{"SAMPLE_WHO", ""}}, {}, 1, "", "./prog: '--who' ('-w') option required\n"},
      {{{"SAMPLE_WHO", "b"}, {"SAMPLE_GA", "1"}}, {}, 0, "who b\nga 1\n", ""},
      // one of a group: the command line's, else the first the description lists
      {{{"SAMPLE_WHO", "b"}, {"SAMPLE_GA", "1"}}, {"--gb=2"}, 0, "who b\ngb 2\n", ""},
      {{{"SAMPLE_WHO", "b"}, {"SAMPLE_GA", "1"}, {"SAMPLE_GB", "2"}}, {}, 0, "who b\nga 1\n", ""},
      {{{"SAMPLE_WHO", "b"}, {"SAMPLE_MA", "1"}}, {"--mb=2"}, 0, "who b\nmb 2\n", ""},
      {{{"SAMPLE_WHO", "b"}, {"SAMPLE_MA", "1"}}, {}, 0, "who b\nma 1\n", ""},
  };
  for (const awtest::GeneratedProgram *p : progs_) {
    for (const Case &c : cases) {
      awtest::RunResult r = run(*p, c.vars, "cf", "", c.args);
      SCOPED_TRACE(c.vars.back().first + "=" + c.vars.back().second);
      EXPECT_EQ(r.status, c.status);
      EXPECT_NE((r.out + "result").find(c.out), std::string::npos) << r.out;
      EXPECT_EQ(r.err, c.err);
    }
  }
}

// The readers of a file and of a string take nothing from the environment.
TEST_F(Env, OnlyTheCommandLineParsesReadTheEnvironment) {
  const awtest::GeneratedProgram &p = *progs_.front();
  const Vars vars = {{"SAMPLE_COUNT", "2"}, {"SAMPLE_WHO", "env"}};
  awtest::RunResult r = run(p, vars, "s", "", {"-w me"});
  EXPECT_EQ(r.out, "result 0\ncount 7 0\nverbose 0 0\nwho me\n");
  // the file read first gives nothing from the environment, the command line parse after it
  // does (stored with override over the file's value, which counted once already)
  r = run(p, vars, "fc", "count 3\n", {});
  EXPECT_EQ(r.out, "result 0\ncount 2 2\nverbose 0 0\nwho env\n");
}

TEST_F(Env, NoLeakWhenTheEnvironmentGivesValuesOrFails) {
  const awtest::GeneratedProgram &p = *progs_.front();
  const Vars cases[] = {
      {{"SAMPLE_TAG", "a,b,c"}, {"SAMPLE_WHO", "w"}, {"SAMPLE_COLOR", "red"}, {"SAMPLE_GA", "g"}},
      {{"SAMPLE_TAG", "a,b"}, {"SAMPLE_WHO", "w"}, {"SAMPLE_COUNT", "x"}},
  };
  for (const Vars &vars : cases) {
    Environment env(vars);
    awtest::RunResult r = awtest::run_memchecked(p, {"cf", "-"});
    EXPECT_NE(r.status, awtest::memcheck_error_status) << r.err;
    EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
  }
}

// The help shows each variable after the description; --show-help shows the same.
TEST_F(Env, HelpShowsTheVariables) {
  const awtest::GeneratedProgram &p = *progs_.front();
  awtest::RunResult help = p.run({"cf", "-", "--help"});
  EXPECT_NE(help.out.find("  -c, --count=INT     Count  (default=`7')  [env: SAMPLE_COUNT]\n"), std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find("      --dry-run       Only say  [env: SAMPLE_DRY]\n"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("  -q, --quiet         No env\n"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("--help          Print help and exit  [env"), std::string::npos) << help.out;
  awtest::RunResult shown =
      awtest::run_tool({"--show-help", "--env-prefix=SAMPLE", "-i", "prog.awd"}, "", p.dir().path());
  EXPECT_EQ(shown.out, help.out);
}

// The prefix and the long name make an identifier, upper-cased; a name getenv cannot find
// is refused with a warning, and the option reads no variable.
TEST(EnvNames, PrefixAndLongNameMakeTheVariable) {
  awtest::TempDir dir;
  dir.write("p.awd", "package \"p\"\nversion \"1\"\noption \"dry-run.x\" - \"D\" string optional\n"
                     "option \"bad\" - \"B\" string optional env=\"A=B\"\n");
  awtest::RunResult r = awtest::run_tool({"--show-help", "--env-prefix=my-app", "-i", "p.awd"}, "", dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("[env: MY_APP_DRY_RUN_X]"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("warning: option 'bad': env \"A=B\" cannot name an environment variable: it is ignored"),
            std::string::npos)
      << r.err;
  // as if it had none: the prefix gives it one
  EXPECT_NE(r.out.find("[env: MY_APP_BAD]"), std::string::npos) << r.out;
  // the args statement gives the prefix too
  dir.write("a.awd", "args \"--env-prefix=ARGS\"\npackage \"p\"\nversion \"1\"\noption \"x\" - \"X\" int optional\n");
  r = awtest::run_tool({"--show-help", "-i", "a.awd"}, "", dir.path());
  EXPECT_NE(r.out.find("      --x=INT    X  [env: ARGS_X]\n"), std::string::npos) << r.out;
}

// argwright-doc lists the variables under ENVIRONMENT, in the man page and the Markdown, with
// the text of an ENVIRONMENT section of --sections after the list, under the one heading.
TEST(EnvDocuments, ManPageAndMarkdownListTheVariables) {
  for (const char *program : {"groff", "mandoc"})
    if (!awtest::on_path(program)) GTEST_SKIP() << program << " is not installed";
  awtest::TempDir dir;
  dir.write("p.awd", "package \"fetch\"\nversion \"1\"\n"
                     "option \"server\" s \"Host\" string optional env=\"FETCH_HOST\"\n"
                     "option \"dry-run\" - \"Only say\" flag off\n"
                     "option \"quiet\" q \"Quiet\" optional\n");
  dir.write("sections", "[SEE ALSO]\ncurl(1)\n\n[Environment]\nHOME is read too.\n");
  const std::vector<std::string> common = {"-i", "p.awd", "--env-prefix=fetch", "--sections=sections"};
  auto doc = [&](std::vector<std::string> args) {
    args.insert(args.end(), common.begin(), common.end());
    awtest::RunResult r = awtest::run_doc(args, "", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
  };
  dir.write("fetch.1", doc({"-f", "man", "--date=2000-01-01"}));
  awtest::RunResult lint = awtest::run({"mandoc", "-Tlint", "-W", "style", dir.file("fetch.1")});
  EXPECT_EQ(lint.out + lint.err, "");
  awtest::RunResult groff = awtest::run({"groff", "-ww", "-man", "-Tutf8", "-P-cbou", "-rLL=200n", dir.file("fetch.1")});
  EXPECT_EQ(groff.err, "");
  std::string text;  // the page with its blanks collapsed
  for (char c : groff.out)
    if (!((c == ' ' || c == '\n') && (text.empty() || text.back() == ' '))) text += c == '\n' ? ' ' : c;
  EXPECT_NE(text.find("ENVIRONMENT FETCH_HOST The value of --server when the command line does not give it. "
                      "FETCH_DRY_RUN The value of --dry-run when the command line does not give it: 1, yes, true "
                      "or on for on, 0, no, false or off for off. HOME is read too. VERSION"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("ENVIRONMENT", text.find("ENVIRONMENT") + 1), std::string::npos) << text;
  EXPECT_EQ(text.find("FETCH_QUIET"), std::string::npos) << text;

  const std::string md = doc({"-f", "markdown"});
  EXPECT_NE(md.find("\n## Environment\n\n- `FETCH_HOST`: the value of `--server` when the command line does not give "
                    "it.\n- `FETCH_DRY_RUN`: the value of `--dry-run`"),
            std::string::npos)
      << md;
  EXPECT_NE(md.find("or off for off.\n\nHOME is read too.\n\n## Version\n"), std::string::npos) << md;
  // the completions take nothing from the variables
  for (const char *format : {"bash", "zsh", "fish"}) {
    awtest::RunResult plain = awtest::run_doc({"-f", format, "-i", "p.awd"}, "", dir.path());
    EXPECT_EQ(doc({"-f", format}), plain.out) << format;
  }
}

}  // namespace
