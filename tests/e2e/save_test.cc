// End-to-end: a generated program dumps and saves its options, and the saved file read
// back into a fresh structure gives the same counters and typed texts.
#include <gtest/gtest.h>

#include "e2e.h"

namespace {

const char *const save_awd = R"(package "sample"
version "1.0"
option "help-me" - "An option without argument" optional
option "verbose" v "Be verbose" flag off
option "name" n "Your name" string optional
option "count" c "How many" int default="5" optional
option "color" - "Colour" string values="red","green","grey" optional
option "shade" s "Shade" values="light","dark" enum optional
option "tag" t "Tags" string multiple optional
option "mark" m "Marks" multiple optional
option "level" l "Levels" int multiple optional
option "opt" o "Optional argument" string argoptional optional
)";

// ./prog MODE [options]: parses the options, then
//   dump        dumps to standard output
//   null        dumps to a null stream
//   full        dumps to /dev/full
//   save:PATH   saves into PATH
//   back:PATH   saves into PATH, reads it back into a fresh structure and prints both
// The exit status is the result of the dump or save (2 when the read back fails).
const char *const save_main = R"C(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "cmdline.h"

static void texts(const char *name, unsigned given, char **orig) {
  unsigned i;
  printf("%s %u", name, given);
  for (i = 0; i < given; ++i) printf(" [%s]", orig[i] ? orig[i] : "(null)");
  printf("\n");
}

static void describe(const struct argwright_args_info *a) {
  printf("help-me %u\n", a->help_me_given);
  printf("verbose %u %d\n", a->verbose_given, a->verbose_flag);
  printf("name %u [%s]\n", a->name_given, a->name_orig ? a->name_orig : "(null)");
  printf("count %u [%s] %d\n", a->count_given, a->count_orig ? a->count_orig : "(null)", a->count_arg);
  printf("color %u [%s] %s\n", a->color_given, a->color_orig ? a->color_orig : "(null)",
         a->color_arg ? a->color_arg : "(null)");
  printf("shade %u [%s] %d\n", a->shade_given, a->shade_orig ? a->shade_orig : "(null)", (int) a->shade_arg);
  texts("tag", a->tag_given, a->tag_orig);
  printf("mark %u\n", a->mark_given);
  texts("level", a->level_given, a->level_orig);
  printf("opt %u [%s]\n", a->opt_given, a->opt_orig ? a->opt_orig : "(null)");
}

int main(int argc, char **argv) {
  struct argwright_args_info ai, back;
  struct cmdline_parser_params params;
  const char *mode = argv[1];
  int result;
  argv[1] = argv[0];
  if (cmdline_parser(argc - 1, argv + 1, &ai) != 0) return 3;
  if (!strcmp(mode, "dump")) {
    result = cmdline_parser_dump(stdout, &ai);
  } else if (!strcmp(mode, "null")) {
    result = cmdline_parser_dump(NULL, &ai);
  } else if (!strcmp(mode, "full")) {
    FILE *full = fopen("/dev/full", "w");
    result = cmdline_parser_dump(full, &ai);
    fclose(full);
  } else if (!strncmp(mode, "save:", 5)) {
    result = cmdline_parser_file_save(mode + 5, &ai);
  } else {
    result = cmdline_parser_file_save(mode + 5, &ai);
    cmdline_parser_params_init(&params);
    cmdline_parser_init(&back);
    if (cmdline_parser_config_file(mode + 5, &back, &params) != 0) result = 2;
    describe(&ai);
    printf("--\n");
    describe(&back);
    cmdline_parser_free(&back);
  }
  cmdline_parser_free(&ai);
  return result;
}
)C";

class Save : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prog_ = new awtest::GeneratedProgram;
    build_error_ = prog_->build(save_awd, {"--conf-parser", "--no-handle-error"}, save_main);
  }
  static void TearDownTestSuite() {
    delete prog_;
    prog_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(build_error_, ""); }

  static awtest::RunResult run(const std::string &mode, std::vector<std::string> args) {
    args.insert(args.begin(), mode);
    return prog_->run(args);
  }

  static awtest::GeneratedProgram *prog_;
  static std::string build_error_;
};

awtest::GeneratedProgram *Save::prog_ = nullptr;
std::string Save::build_error_;

TEST_F(Save, DumpWritesOneLinePerGivenOccurrenceInOptionListOrder) {
  struct Case {
    std::vector<std::string> args;
    std::string dump;
  };
  const Case cases[] = {
      // given in the other order, saved in the order of the option list
      {{"--name=x", "-v"}, "verbose\nname=\"x\"\n"},
      {{"--help-me"}, "help-me\n"},
      // the accepted value that the typed prefix selects follows as a comment
      {{"--color", "r", "-s", "d"}, "color=\"r\" # red\nshade=\"d\" # dark\n"},
      {{"--color=green"}, "color=\"green\" # green\n"},
      {{"--tag", "a,b", "-t", "c"}, "tag=\"a\"\ntag=\"b\"\ntag=\"c\"\n"},
      {{"-m", "-m", "-m"}, "mark\nmark\nmark\n"},
      {{"-l", "1,0x2"}, "level=\"1\"\nlevel=\"0x2\"\n"},
      // an omitted optional argument saves the name alone, an empty one the empty text
      {{"--opt"}, "opt\n"},
      {{"--opt=", "-c", ""}, "count=\"\"\nopt=\"\"\n"},
      // defaults alone save nothing
      {{}, ""},
      // values with quotes go between the other quote character
      {{"--name=say \"hi\""}, "name='say \"hi\"'\n"},
      {{"--name=it's"}, "name=\"it's\"\n"},
      {{"--name=a # b, c"}, "name=\"a # b, c\"\n"},
      // a comma inside a value of a multiple option keeps its backslash
      {{"--tag=a\\,b,c"}, "tag=\"a\\,b\"\ntag=\"c\"\n"},
      {{"--tag=say \"x\\,y\""}, "tag='say \"x\\,y\"'\n"},
  };
  for (const Case &c : cases) {
    awtest::RunResult r = run("dump", c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.dump) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(Save, ValueThatCannotBeReadBackIsLeftOutAndFails) {
  for (const std::string &value : {std::string("it's \"x\""), std::string("two\nlines")}) {
    awtest::RunResult r = run("dump", {"-v", "--name=" + value, "-t", value + ",ok"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "verbose\ntag=\"ok\"\n");
    EXPECT_EQ(r.err,
              "sample: option name not saved: its value holds both quote characters or a line break\n"
              "sample: option tag not saved: its value holds both quote characters or a line break\n");
  }
}

TEST_F(Save, FailuresOfStreamAndFile) {
  awtest::RunResult r = run("null", {"-v"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "sample: cannot dump options to stream\n");

  r = run("save:no/such/dir/saved.conf", {"-v"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "sample: cannot open file for writing: no/such/dir/saved.conf\n");

  // a full device: the error shows when the buffered lines are written out
  r = run("full", {"-v", "--name=x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "sample: cannot write options to stream\n");
  r = run("save:/dev/full", {"-v", "--name=x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "sample: cannot write options to file: /dev/full\n");

  // nothing to write is no write error
  r = run("full", {});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Save, FileSaveWritesTheDumpAndTruncates) {
  prog_->dir().write("saved.conf", "old contents that must go\nand more\n");
  awtest::RunResult r = run("save:saved.conf", {"--tag=a", "-v", "-s", "l"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(prog_->dir().read("saved.conf"), "verbose\nshade=\"l\" # light\ntag=\"a\"\n");
}

TEST_F(Save, ReadingTheSavedFileBackGivesTheSameCountersAndTexts) {
  const std::vector<std::vector<std::string>> cases = {
      {"-v", "--name=x", "-c", "0x10"},
      {"--help-me", "-s", "dark"},
      {"--color", "gree", "-s", "d"},
      {"--tag", "a,b", "-t", ",c", "-m", "-m", "-l", "1", "-l", "2,3"},
      {"--opt"},
      {"--opt=", "--name="},
      {"--name=say \"hi\" # not a comment", "--tag=it's"},
      {"--name=  blanks around  ", "--tag=\ttab\t"},
      {"--tag=a\\,b", "--tag=x\\\\,y", "--tag=trailing\\"},
      {"--tag=q\"\\,\"", "-o", "-c1"},
      {"--name=#hash", "--tag=#,=", "--opt=x=y"},
  };
  for (const auto &args : cases) {
    awtest::RunResult r = run("back:saved.conf", args);
    ASSERT_EQ(r.status, 0) << args[0] << "\n" << r.err;
    EXPECT_EQ(r.err, "");
    const std::size_t middle = r.out.find("--\n");
    ASSERT_NE(middle, std::string::npos);
    EXPECT_EQ(r.out.substr(0, middle), r.out.substr(middle + 3)) << prog_->dir().read("saved.conf");
  }
  // one of them spelled out, so that the comparison is known to compare something
  awtest::RunResult r = run("back:saved.conf", {"--tag=a\\,b", "-v", "-t", "c"});
  const std::size_t tag = r.out.find("tag 2 [a,b] [c]\n");
  ASSERT_NE(tag, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tag 2 [a,b] [c]\n", tag + 1), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("verbose 1 1\n", r.out.find("--\n")), std::string::npos) << r.out;
}

TEST(SaveGenerated, WithoutAcceptedValuesOrMultipleOptionsAndAsCxx) {
  // the smaller helper set compiles warning-free in C with both compilers and as C++
  const char *awd = "package \"tiny\"\nversion \"1\"\noption \"name\" n \"Name\" string optional\n";
  const char *main_c = R"(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info ai;
  int result;
  if (cmdline_parser(argc, argv, &ai) != 0) return 3;
  result = cmdline_parser_dump(stdout, &ai);
  cmdline_parser_free(&ai);
  return result;
}
)";
  for (const std::string &cc : awtest::c_compilers()) {
    for (bool as_cxx : {false, true}) {
      awtest::GeneratedProgram prog;
      ASSERT_EQ(prog.build(awd, {}, main_c, cc, {}, as_cxx), "") << cc << as_cxx;
      awtest::RunResult r = prog.run({"-n", "say \"x\""});
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out, "name='say \"x\"'\n");
    }
  }
}

}  // namespace
