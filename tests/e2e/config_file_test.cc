// End-to-end: the configuration-file reader of a generated program: line forms, errors,
// include lines, and merging into a structure that the command line filled first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.h"

namespace {

const char *const conf_awd = R"(package "sample"
version "1.0"
option "verbose" v "Be verbose" flag off
option "level" l "Level" int optional
option "title" t "Title" string optional
option "empty" e "Optional argument" string argoptional optional
option "keep" k "Short form" string argoptional optional
option "tag" - "Tags" string multiple optional
option "req" r "Required one" int required
option "needs" - "Needs the level" dependon="level" optional
defgroup "g"
groupoption "ga" - "Group a" string group="g"
groupoption "gb" - "Group b" string group="g"
)";

// ./prog FILE OICA [options]: parses the options (initialising, no required check), then
// reads FILE with override, initialize, check_required and check_ambiguity taken from the
// four digits OICA, and prints the result and the structure. A FILE of "-" skips the
// reading; OICA "old" reads with the deprecated entry point (override and initialize 0,
// check_required 1).
const char *const conf_main = R"C(#include <stdio.h>
#include <string.h>
#include "cmdline.h"

static const char *text(const char *s) { return s ? s : "(null)"; }

int main(int argc, char **argv) {
  struct argwright_args_info ai;
  struct cmdline_parser_params params;
  const char *file = argv[1], *oica = argv[2];
  unsigned i;
  int result = 0;
  argv[2] = argv[0];
  if (cmdline_parser2(argc - 2, argv + 2, &ai, 0, 1, 0) != 0) return 3;
  if (strcmp(file, "-")) {
    if (!strcmp(oica, "old")) {
      result = cmdline_parser_configfile(file, &ai, 0, 0, 1);
    } else {
      cmdline_parser_params_init(&params);
      params.override = oica[0] - '0';
      params.initialize = oica[1] - '0';
      params.check_required = oica[2] - '0';
      params.check_ambiguity = oica[3] - '0';
      result = cmdline_parser_config_file(file, &ai, &params);
    }
  }
  printf("result %d\n", result);
  if (ai.verbose_given) printf("verbose %u %d\n", ai.verbose_given, ai.verbose_flag);
  if (ai.level_given) printf("level %d [%s]\n", ai.level_arg, text(ai.level_orig));
  if (ai.title_given) printf("title [%s]\n", text(ai.title_orig));
  if (ai.empty_given) printf("empty [%s]\n", text(ai.empty_orig));
  if (ai.keep_given) printf("keep [%s]\n", text(ai.keep_orig));
  for (i = 0; i < ai.tag_given; ++i) printf("tag [%s]\n", ai.tag_arg[i]);
  if (ai.req_given) printf("req %d\n", ai.req_arg);
  if (ai.ga_given) printf("ga [%s]\n", ai.ga_arg);
  if (ai.gb_given) printf("gb [%s]\n", ai.gb_arg);
  cmdline_parser_free(&ai);
  return result;
}
)C";

// Builds the program once per compiler (and once as C++, with a small line size).
class ConfigFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string &cc : awtest::c_compilers()) {
      progs_.emplace_back(new awtest::GeneratedProgram);
      errors_.push_back(progs_.back()->build(conf_awd, {"--conf-parser", "--no-handle-error"}, conf_main, cc));
    }
    small_ = new awtest::GeneratedProgram;
    small_error_ = small_->build(conf_awd, {"--conf-parser", "--no-handle-error"}, conf_main, "gcc",
                                 {"-DCONFIG_FILE_LINE_SIZE=16"}, true);
  }
  static void TearDownTestSuite() {
    for (awtest::GeneratedProgram *p : progs_) delete p;
    progs_.clear();
    errors_.clear();
    delete small_;
    small_ = nullptr;
  }
  void SetUp() override {
    for (const std::string &e : errors_) ASSERT_EQ(e, "");
  }

  // Writes the file into the program's directory and reads it after the options.
  static awtest::RunResult read(const awtest::GeneratedProgram &p, const std::string &content,
                                const std::string &oica = "0100", std::vector<std::string> args = {}) {
    p.dir().write("c.conf", content);
    args.insert(args.begin(), {"c.conf", oica});
    return p.run(args);
  }
  static const awtest::GeneratedProgram &prog() { return *progs_.front(); }

  static std::vector<awtest::GeneratedProgram *> progs_;
  static std::vector<std::string> errors_;
  static awtest::GeneratedProgram *small_;
  static std::string small_error_;
};

std::vector<awtest::GeneratedProgram *> ConfigFile::progs_;
std::vector<std::string> ConfigFile::errors_;
awtest::GeneratedProgram *ConfigFile::small_ = nullptr;
std::string ConfigFile::small_error_;

TEST_F(ConfigFile, LineFormsBecomeTheseArguments) {
  struct Case {
    const char *content;
    const char *out;  // after the "result 0" line
  };
  const Case cases[] = {
      {"verbose\n", "verbose 1 1\n"},
      {"level = 3\n", "level 3 [3]\n"},
      {"level 3\n", "level 3 [3]\n"},
      {"level=3\n", "level 3 [3]\n"},
      {"level= 3\n", "level 3 [3]\n"},
      {"\t  level  \t=\t3   # comment\n", "level 3 [3]\n"},
      {"level=3#comment\n", "level 3 [3]\n"},
      {"title 'two words' # comment\n", "title [two words]\n"},
      {"title \"it's\"\n", "title [it's]\n"},
      {"title='say \"hi\"'\n", "title [say \"hi\"]\n"},
      {"title = \"# not a comment \"\n", "title [# not a comment ]\n"},
      {"empty =\n", "empty []\n"},
      {"empty=\"\"\n", "empty []\n"},
      {"empty ''\n", "empty [(null)]\n"},
      {"empty\n", "empty [(null)]\n"},
      {"empty", "empty [(null)]\n"},  // a last line without its line feed
      {"k 3\n", "keep [3]\n"},
      {"k=3\n", "keep [3]\n"},
      {"k\n", "keep [(null)]\n"},
      {"tag=a,b\ntag c\n", "tag [a]\ntag [b]\ntag [c]\n"},
      {"level=3\r\nverbose\r\n", "verbose 1 1\nlevel 3 [3]\n"},
      // comments and blank lines only: the parse sees the program name alone
      {"# a comment\n\n   \t\n  # text\n\r\n", ""},
      {"", ""},
  };
  for (const awtest::GeneratedProgram *p : progs_) {
    for (const Case &c : cases) {
      awtest::RunResult r = read(*p, c.content);
      EXPECT_EQ(r.status, 0) << c.content << r.err;
      EXPECT_EQ(r.out, std::string("result 0\n") + c.out) << c.content;
      EXPECT_EQ(r.err, "") << c.content;
    }
  }
}

TEST_F(ConfigFile, LineErrorsNameFileAndLineAndApplyNothing) {
  struct Case {
    const char *content;
    const char *err;
  };
  const Case cases[] = {
      {"verbose\ntitle \"a\" b\n", "sample:c.conf:2: malformed string in configuration file\n"},
      {"verbose\n\n# x\ntitle 'abc\nlevel 3\n", "sample:c.conf:4: unterminated string in configuration file\n"},
      {"title abc\"def\"\n", "sample:c.conf:1: malformed string in configuration file\n"},
      {"level 3 4\n", "sample:c.conf:1: malformed string in configuration file\n"},
      // a line without an option name does not become a short option
      {"\n = v\n", "sample:c.conf:2: malformed string in configuration file\n"},
  };
  for (const Case &c : cases) {
    awtest::RunResult r = read(prog(), c.content);
    EXPECT_EQ(r.status, 1) << c.content;
    EXPECT_EQ(r.out, "result 1\n") << c.content;
    EXPECT_EQ(r.err, c.err) << c.content;
  }
  awtest::RunResult r = prog().run({"missing.conf", "0100"});
  EXPECT_EQ(r.out, "result 1\n");
  EXPECT_EQ(r.err, "sample: Error opening configuration file 'missing.conf'\n");
  // a directory opens but cannot be read: no empty file
  r = prog().run({".", "0100"});
  EXPECT_EQ(r.out, "result 1\n");
  EXPECT_EQ(r.err, "sample: Error reading configuration file '.'\n");
}

TEST_F(ConfigFile, ParseMessagesNameThePackageAndTheFile) {
  struct Case {
    const char *content;
    const char *oica;
    const char *err;
  };
  const Case cases[] = {
      {"level 3\nlevel 4\n", "0100", "sample: `--level' (`-l') option given more than once in configuration file c.conf\n"},
      {"ga x\ngb y\n", "0100",
       "sample: 2 options of group g were given. At most one is required in configuration file c.conf.\n"},
      {"verbose\n", "0110", "sample: '--req' ('-r') option required in configuration file c.conf\n"},
      {"needs\nreq 1\n", "0110",
       "sample: '--needs' option depends on option 'level' in configuration file c.conf\n"},
      // these carry no additional text, or come from getopt_long itself
      {"level 3x\n", "0100", "sample: invalid numeric value: 3x\n"},
      {"name#note\n", "0100", "sample: unrecognized option '--name#note'\n"},
  };
  for (const Case &c : cases) {
    awtest::RunResult r = read(prog(), c.content, c.oica);
    EXPECT_EQ(r.status, 1) << c.content;
    EXPECT_EQ(r.err, c.err) << c.content;
  }
}

TEST_F(ConfigFile, OptionLinesLongerThanTheLineSizeFail) {
  // with CONFIG_FILE_LINE_SIZE 16 a line holds 15 characters, its line break not counted
  ASSERT_EQ(small_error_, "");
  struct Case {
    std::string content;
    int status;
    const char *out;
    const char *err;
  };
  const Case cases[] = {
      {"title=123456789\n", 0, "result 0\ntitle [123456789]\n", ""},
      {"title=123456789\r\n", 0, "result 0\ntitle [123456789]\n", ""},
      {"title=123456789", 0, "result 0\ntitle [123456789]\n", ""},
      {"verbose\ntitle=1234567890\n", 1, "result 1\n", "sample:c.conf:2: line too long in configuration file\n"},
      {"title=123456789\r\r\n", 1, "result 1\n", "sample:c.conf:1: line too long in configuration file\n"},
      // the tail of a long line is not read as an option line of its own
      {"title=123456789verbose\n", 1, "result 1\n", "sample:c.conf:1: line too long in configuration file\n"},
      // blanks before a long option name count
      {"                verbose\n", 1, "result 1\n", "sample:c.conf:1: line too long in configuration file\n"},
      // no line break within the limit: NUL characters end the text of a line, not the line
      {std::string("verbose\0xxxxxxxxxxxxxxxxx\nlevel=1\n", 33), 1, "result 1\n",
       "sample:c.conf:1: line too long in configuration file\n"},
      {std::string(40, '\0'), 1, "result 1\n", "sample:c.conf:1: line too long in configuration file\n"},
      {"# a long comment\ntitle=1234567890\n", 1, "result 1\n",
       "sample:c.conf:2: line too long in configuration file\n"},
  };
  for (const Case &c : cases) {
    awtest::RunResult r = read(*small_, c.content);
    EXPECT_EQ(r.status, c.status) << c.content;
    EXPECT_EQ(r.out, c.out) << c.content;
    EXPECT_EQ(r.err, c.err) << c.content;
  }
  // the default size: 2047 characters fit, 3000 do not
  std::string fits = "title=" + std::string(2041, 'x') + "\n";
  awtest::RunResult r = read(prog(), fits);
  EXPECT_EQ(r.out, "result 0\ntitle [" + std::string(2041, 'x') + "]\n");
  r = read(prog(), "verbose\ntitle=" + std::string(2994, 'x') + "\n");
  EXPECT_EQ(r.out, "result 1\n");
  EXPECT_EQ(r.err, "sample:c.conf:2: line too long in configuration file\n");
  // An endless file of NUL characters ends at the first line.
  r = prog().run({"/dev/zero", "0100"});
  EXPECT_EQ(r.out, "result 1\n");
  EXPECT_EQ(r.err, "sample:/dev/zero:1: line too long in configuration file\n");
}

TEST_F(ConfigFile, LongCommentAndBlankLinesAreSkipped) {
  const std::string comment = "# " + std::string(2998, 'c');
  const std::string blanks = std::string(1500, ' ') + std::string(1500, '\t');
  struct Case {
    std::string content;
    const char *out;
    const char *err;
  };
  const Case cases[] = {
      {"verbose\n" + comment + "\ntitle=abc\n", "result 0\nverbose 1 1\ntitle [abc]\n", ""},
      {"verbose\n" + comment, "result 0\nverbose 1 1\n", ""},
      {"verbose\n" + comment + "\r\ntitle=abc\r\n", "result 0\nverbose 1 1\ntitle [abc]\n", ""},
      {"verbose\n" + blanks + "\ntitle=abc\n", "result 0\nverbose 1 1\ntitle [abc]\n", ""},
      {"verbose\n" + blanks + comment + "\ntitle=abc\n", "result 0\nverbose 1 1\ntitle [abc]\n", ""},
      {"verbose\n" + blanks, "result 0\nverbose 1 1\n", ""},
      // the lines are counted as lines
      {comment + "\n" + blanks + "\nlevel='x\n", "result 1\n",
       "sample:c.conf:3: unterminated string in configuration file\n"},
      // an option line is still refused, also after blanks beyond the limit
      {"verbose\ntitle=" + std::string(2994, 'x') + "\n", "result 1\n",
       "sample:c.conf:2: line too long in configuration file\n"},
      {blanks + "verbose\n", "result 1\n", "sample:c.conf:1: line too long in configuration file\n"},
  };
  for (const Case &c : cases) {
    for (const awtest::GeneratedProgram *p : {&prog(), static_cast<const awtest::GeneratedProgram *>(small_)}) {
      awtest::RunResult r = read(*p, c.content);
      EXPECT_EQ(r.out, c.out) << c.content.substr(0, 40);
      EXPECT_EQ(r.err, c.err) << c.content.substr(0, 40);
    }
  }
}

TEST_F(ConfigFile, LinesAcrossTheReadBlocks) {
  // The file is read in blocks of 16384 characters: lines run across their borders.
  std::string content, out = "result 0\n";
  for (int i = 0; i < 3000; ++i) {
    content += "tag v" + std::to_string(i) + "\n";
    out += "tag [v" + std::to_string(i) + "]\n";
  }
  awtest::RunResult r = read(prog(), content);
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(r.err, "");
  // A NUL character ends the text of its line.
  r = read(prog(), std::string("title=ab\0cd\nverbose\n", 20));
  EXPECT_EQ(r.out, "result 0\nverbose 1 1\ntitle [ab]\n");

  // A full line (15 characters with the line size 16) that ends where a block ends: what
  // follows it is looked at in the next block. 1091 lines of 15 characters and one of 4
  // put it at 16369.
  ASSERT_EQ(small_error_, "");
  std::string padding;
  for (int i = 0; i < 1091; ++i) padding += "#xxxxxxxxxxxxx\n";
  padding += "#xx\n";
  ASSERT_EQ(padding.size(), 16369u);
  struct Case {
    const char *tail;
    const char *out;
    const char *err;
  };
  const Case cases[] = {
      {"title=123456789\nverbose\n", "result 0\nverbose 1 1\ntitle [123456789]\n", ""},
      {"title=123456789\r\nverbose\n", "result 0\nverbose 1 1\ntitle [123456789]\n", ""},
      {"title=123456789", "result 0\ntitle [123456789]\n", ""},
      {"title=1234567890\n", "result 1\n", "sample:c.conf:1093: line too long in configuration file\n"},
  };
  for (const Case &c : cases) {
    r = read(*small_, padding + c.tail);
    EXPECT_EQ(r.out, c.out) << c.tail;
    EXPECT_EQ(r.err, c.err) << c.tail;
  }
}

TEST_F(ConfigFile, IncludeLines) {
  const awtest::TempDir &dir = prog().dir();
  ASSERT_EQ(awtest::run({"mkdir", "-p", dir.file("sub")}).status, 0);
  // a name is relative to the current directory, not to the including file
  dir.write("sub/one.conf", "tag one-a\ninclude two.conf\ntag one-b\n");
  dir.write("two.conf", "tag two\n");
  dir.write("bad.conf", "tag bad\ntitle 'x\n");
  dir.write("noname.conf", "include\ninclude ''\ntag noname\n");

  awtest::RunResult r = read(prog(), "tag top-a\ninclude sub/one.conf\ntag top-b\n");
  EXPECT_EQ(r.out, "result 0\ntag [top-a]\ntag [one-a]\ntag [two]\ntag [one-b]\ntag [top-b]\n");
  EXPECT_EQ(r.err, "");

  // an include without a file name is reported and changes nothing else
  r = read(prog(), "include noname.conf\n");
  EXPECT_EQ(r.out, "result 0\ntag [noname]\n");
  EXPECT_EQ(r.err,
            "sample:noname.conf:1: include requires a filename argument.\n"
            "sample:noname.conf:2: include requires a filename argument.\n");

  // a failing include fails the whole read, and later include lines are still read
  r = read(prog(), "tag a\ninclude missing.conf\ninclude bad.conf\ninclude noname.conf\ntag b\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "result 1\n");
  EXPECT_EQ(r.err,
            "sample: Error opening configuration file 'missing.conf'\n"
            "sample:bad.conf:2: unterminated string in configuration file\n"
            "sample:noname.conf:1: include requires a filename argument.\n"
            "sample:noname.conf:2: include requires a filename argument.\n");

  // messages about options of an included file name the outermost file
  dir.write("twice.conf", "level 1\nlevel 2\n");
  r = read(prog(), "include twice.conf\n");
  EXPECT_EQ(r.err, "sample: `--level' (`-l') option given more than once in configuration file c.conf\n");
}

TEST_F(ConfigFile, IncludeLoopsAndDeepNestingFail) {
  const awtest::TempDir &dir = prog().dir();
  dir.write("self.conf", "tag self\ninclude self.conf\n");
  dir.write("ping.conf", "include pong.conf\n");
  dir.write("pong.conf", "\ninclude ping.conf\n");
  awtest::RunResult r = read(prog(), "include self.conf\ntag after\n");
  EXPECT_EQ(r.out, "result 1\n");
  EXPECT_EQ(r.err, "sample:self.conf:2: configuration file 'self.conf' includes itself\n");
  r = read(prog(), "include ping.conf\n");
  EXPECT_EQ(r.err, "sample:pong.conf:2: configuration file 'ping.conf' includes itself\n");
  r = read(prog(), "include c.conf\n");
  EXPECT_EQ(r.err, "sample:c.conf:1: configuration file 'c.conf' includes itself\n");

  // d0 includes d1 ... includes d<n>: 64 levels below the file read are fine, 65 are not
  auto chain = [&](int levels) {
    for (int i = 0; i < levels; ++i)
      dir.write("d" + std::to_string(i) + ".conf", "include d" + std::to_string(i + 1) + ".conf\n");
    dir.write("d" + std::to_string(levels) + ".conf", "tag deepest\n");
  };
  chain(63);
  r = read(prog(), "include d0.conf\n");
  EXPECT_EQ(r.out, "result 0\ntag [deepest]\n");
  EXPECT_EQ(r.err, "");
  chain(64);
  r = read(prog(), "include d0.conf\n");
  EXPECT_EQ(r.out, "result 1\n");
  EXPECT_EQ(r.err, "sample:d63.conf:1: include lines nested more than 64 deep in configuration file\n");
  // another spelling of the name is caught when it comes round again
  dir.write("dot.conf", "include ./dot.conf\n");
  r = read(prog(), "include dot.conf\n");
  EXPECT_EQ(r.err, "sample:./dot.conf:1: configuration file './dot.conf' includes itself\n");
}

TEST_F(ConfigFile, MergingWithTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char *oica;
    const char *content;
    int status;
    const char *out;
    const char *err;
  };
  const Case cases[] = {
      // override 0, initialize 0: the command line wins, silently
      {{"-l", "1", "-t", "cl"}, "0000", "level 3\ntitle file\nverbose\n", 0,
       "result 0\nverbose 1 1\nlevel 1 [1]\ntitle [cl]\n", ""},
      // override 1: the file wins
      {{"-l", "1", "-t", "cl"}, "1000", "level 3\n", 0, "result 0\nlevel 3 [3]\ntitle [cl]\n", ""},
      // initialize 1 forgets the command line (a flag: resetting strings would leak them)
      {{"-v"}, "0100", "title file\n", 0, "result 0\ntitle [file]\n", ""},
      // check_ambiguity: an option already set is an error
      {{"-l", "1"}, "0001", "level 3\n", 1, "result 1\nlevel 1 [1]\n",
       "sample: `--level' (`-l') option given more than once in configuration file c.conf\n"},
      // values of a multiple option accumulate
      {{"--tag", "cl"}, "0000", "tag file\n", 0, "result 0\ntag [cl]\ntag [file]\n", ""},
      // a group option repeated by the file is ignored and not counted towards the group
      {{"--ga", "cl"}, "0000", "ga file\n", 0, "result 0\nga [cl]\n", ""},
      {{"--ga", "cl"}, "0010", "ga file\nreq 1\n", 0, "result 0\nreq 1\nga [cl]\n", ""},
      {{"--ga", "cl"}, "0000", "gb file\n", 1, "result 1\nga [cl]\ngb [file]\n",
       "sample: 2 options of group g were given. At most one is required in configuration file c.conf.\n"},
      // with override the later group option replaces the earlier one
      {{"--ga", "cl"}, "1000", "gb file\n", 0, "result 0\ngb [file]\n", ""},
      // required checks after the last source: the option may come from either
      {{"-r", "7"}, "0010", "verbose\n", 0, "result 0\nverbose 1 1\nreq 7\n", ""},
      {{}, "0010", "req 8\n", 0, "result 0\nreq 8\n", ""},
      {{"-v"}, "0010", "level 2\n", 1, "result 1\nverbose 1 1\nlevel 2 [2]\n",
       "sample: '--req' ('-r') option required in configuration file c.conf\n"},
      // the deprecated entry point: no override, no initialisation, required checks
      {{"-l", "1"}, "old", "level 2\nreq 3\n", 0, "result 0\nlevel 1 [1]\nreq 3\n", ""},
  };
  for (const Case &c : cases) {
    awtest::RunResult r = read(prog(), c.content, c.oica, c.args);
    EXPECT_EQ(r.status, c.status) << c.oica << " " << c.content;
    EXPECT_EQ(r.out, c.out) << c.oica << " " << c.content;
    EXPECT_EQ(r.err, c.err) << c.oica << " " << c.content;
  }
}

TEST(ConfigFileExit, FailureFreesAndEndsTheProcessUnlessTold) {
  const char *awd = "package \"sample\"\nversion \"1\"\noption \"level\" l \"Level\" int optional\n";
  const char *main_c = R"C(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info ai;
  (void) argc;
  cmdline_parser_init(&ai);
  cmdline_parser_configfile(argv[1], &ai, 0, 1, 1);
  printf("level %d\n", ai.level_arg);
  cmdline_parser_free(&ai);
  return 0;
}
)C";
  awtest::GeneratedProgram prog;
  ASSERT_EQ(prog.build(awd, {"--conf-parser"}, main_c, awtest::c_compilers().back()), "");
  prog.dir().write("ok.conf", "level 4\n");
  prog.dir().write("bad.conf", "level 4x\n");
  awtest::RunResult r = prog.run({"ok.conf"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "level 4\n");
  for (const char *file : {"bad.conf", "missing.conf"}) {
    r = prog.run({file});
    EXPECT_EQ(r.status, 1) << file;
    EXPECT_EQ(r.out, "") << file;
  }
}

// The names of configuration-file lines (and of command-line elements, which take the same
// way) go to the options that getopt_long picks for them: exact names, names that are also
// the start of others, unique and ambiguous abbreviations, long-only options alike in all
// but the name (which getopt_long does not call ambiguous), '=' forms, optional and missing
// arguments, unknown names. Each file is read by the parser, and its elements (as the reader
// makes them: "--name=value", "--name", "-nvalue") are scanned by getopt_long itself over the
// same table; both runs must print the same.
const char *const names_awd = R"(package "names"
version "1.0"
option "user" u "User" string multiple optional
option "username" - "User name" string multiple optional
option "usergroup" - "Group" string multiple optional
option "verbose" v "Verbose" multiple optional
option "verbatim" - "Verbatim" multiple optional
option "level" - "Level" string argoptional multiple optional
option "col" - "Column" string multiple optional
option "color" - "Colour" string argoptional multiple optional
option "tag-a" - "Tag a" string multiple optional
option "tag-b" - "Tag b" string multiple optional
)";

// ./prog parser FILE reads FILE with the parser; ./prog getopt FILE scans the lines of FILE
// as elements with getopt_long. Both print "result" and what each option got.
const char *const names_main = R"C(#include <getopt.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "cmdline.h"

/* the parser's table: help, version, then the options as described */
static const struct option table[] = {
  {"help", 0, NULL, 'h'}, {"version", 0, NULL, 'V'}, {"user", 1, NULL, 'u'},
  {"username", 1, NULL, 0}, {"usergroup", 1, NULL, 0}, {"verbose", 0, NULL, 'v'},
  {"verbatim", 0, NULL, 0}, {"level", 2, NULL, 0}, {"col", 1, NULL, 0}, {"color", 2, NULL, 0},
  {"tag-a", 1, NULL, 0}, {"tag-b", 1, NULL, 0}, {NULL, 0, NULL, 0}};
enum { ROWS = 12 };

static void show(int row, unsigned n, char **values) {
  unsigned i;
  if (!n) return;
  printf("%s %u", table[row].name, n);
  for (i = 0; values && i < n; ++i) printf(" [%s]", values[i] ? values[i] : "(null)");
  printf("\n");
}

static int by_getopt(const char *path) {
  static char text[4096];
  char *argv[64], *values[ROWS][64];
  unsigned given[ROWS] = {0};
  int argc = 1, c, row, i;
  size_t len;
  FILE *f = fopen(path, "r");
  argv[0] = (char *) "names";
  len = fread(text, 1, sizeof text - 1, f);
  fclose(f);
  text[len] = '\0';
  for (argv[argc] = strtok(text, "\n"); argv[argc]; argv[argc] = strtok(NULL, "\n")) ++argc;
  optind = 0;
  while ((c = getopt_long(argc, argv, "u:v", table, &row)) != -1) {
    if (c == '?') {
      printf("result 1\n");
      return 1;
    }
    if (c == 'u') row = 2;
    if (c == 'v') row = 5;
    values[row][given[row]++] = optarg;
  }
  printf("result 0\n");
  for (i = 0; i < ROWS; ++i) show(i, given[i], table[i].has_arg ? values[i] : NULL);
  return 0;
}

int main(int argc, char **argv) {
  struct argwright_args_info ai;
  struct cmdline_parser_params params;
  int result;
  if (argc != 3) return 2;
  if (!strcmp(argv[1], "getopt")) return by_getopt(argv[2]);
  cmdline_parser_init(&ai);
  cmdline_parser_params_init(&params);
  result = cmdline_parser_config_file(argv[2], &ai, &params) != 0;
  printf("result %d\n", result);
  if (!result) {
    show(2, ai.user_given, ai.user_orig);
    show(3, ai.username_given, ai.username_orig);
    show(4, ai.usergroup_given, ai.usergroup_orig);
    show(5, ai.verbose_given, NULL);
    show(6, ai.verbatim_given, NULL);
    show(7, ai.level_given, ai.level_orig);
    show(8, ai.col_given, ai.col_orig);
    show(9, ai.color_given, ai.color_orig);
    show(10, ai.tag_a_given, ai.tag_a_orig);
    show(11, ai.tag_b_given, ai.tag_b_orig);
  }
  cmdline_parser_free(&ai);
  return result;
}
)C";

TEST(ConfigFileNames, GoWhereGetoptLongTakesThem) {
  struct Case {
    const char *lines;     // after a first line "v" (so that the scan has begun)
    const char *elements;  // what the reader makes of them, after "-v"
  };
  const Case cases[] = {
      // exact names, in every line form; an exact name that begins others is itself
      {"user bob\nusername = 'n m'\nusergroup=\"g\"\n", "--user=bob\n--username=n m\n--usergroup=g\n"},
      {"col 3\ncolor red\ntag-a x\ntag-b y\nverbose\nverbatim\n",
       "--col=3\n--color=red\n--tag-a=x\n--tag-b=y\n--verbose\n--verbatim\n"},
      // unique abbreviations
      {"usern n\nuserg g\nverbo\nverba\ncolo\ncolo=blue\n",
       "--usern=n\n--userg=g\n--verbo\n--verba\n--colo\n--colo=blue\n"},
      // ambiguous abbreviations
      {"use x\n", "--use=x\n"},
      {"verb\n", "--verb\n"},
      {"co 1\n", "--co=1\n"},
      // long-only options alike but for the name: the first is taken
      {"tag x\ntag- y\n", "--tag=x\n--tag-=y\n"},
      // optional arguments: none, empty after '=', given
      {"level\nlevel =\nlevel = 3\ncolor\ncolor=\n", "--level\n--level=\n--level=3\n--color\n--color=\n"},
      // a required argument missing takes the next element, or fails at the end
      {"user\nverbose\n", "--user\n--verbose\n"},
      {"username\n", "--username\n"},
      {"verbose\nuser\n", "--verbose\n--user\n"},
      // an argument where none is allowed
      {"verbose = 1\n", "--verbose=1\n"},
      {"verbatim x\n", "--verbatim=x\n"},
      // unknown names: longer than a name, between names, after the last, other characters
      {"usernames x\n", "--usernames=x\n"},
      {"users x\n", "--users=x\n"},
      {"zzz\n", "--zzz\n"},
      {"tag-c 1\n", "--tag-c=1\n"},
      {"-user x\n", "---user=x\n"},
      {"v\xc3\xa9rbose\n", "--v\xc3\xa9rbose\n"},
      {"\xc3\xa9t\xc3\xa9 1\n", "--\xc3\xa9t\xc3\xa9=1\n"},
      // one-letter names are short options
      {"u bob\nv\n", "-ubob\n-v\n"},
  };
  struct Variant {
    std::vector<std::string> tool_args;
    bool same_messages;  // the embedded getopt_long words its messages its own way
  };
  const Variant variants[] = {{{"--conf-parser", "--no-handle-error"}, true},
                              {{"--conf-parser", "--no-handle-error", "--include-getopt"}, false}};
  for (const Variant &v : variants) {
    awtest::GeneratedProgram prog;
    ASSERT_EQ(prog.build(names_awd, v.tool_args, names_main, awtest::c_compilers().front()), "");
    for (const Case &c : cases) {
      prog.dir().write("c.conf", std::string("v\n") + c.lines);
      prog.dir().write("c.args", std::string("-v\n") + c.elements);
      awtest::RunResult parsed = prog.run({"parser", "c.conf"});
      awtest::RunResult scanned = prog.run({"getopt", "c.args"});
      EXPECT_EQ(parsed.out, scanned.out) << c.lines;
      EXPECT_EQ(parsed.status, scanned.status) << c.lines;
      if (v.same_messages) {
        EXPECT_EQ(parsed.err, scanned.err) << c.lines;
      } else {
        EXPECT_EQ(parsed.err.empty(), scanned.err.empty()) << c.lines;
      }
    }
  }
}

}  // namespace
