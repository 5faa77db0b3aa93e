// End-to-end: entry points, parse parameters, positional arguments, repeated parses into one
// structure, and descriptions whose texts would not make valid C by themselves.
#include <gtest/gtest.h>

#include "e2e.h"
#include "memcheck.h"

namespace {

using awtest::GeneratedProgram;
using awtest::RunResult;

// Parses argv[1] and argv[2] (each split at blanks by the shell-less string below) into one
// structure with the parameters given in argv[3]: override, initialize, check_ambiguity.
const char *const two_parses_main = R"C(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "cmdline.h"
static int split(char *text, char **argv) {
  int argc = 1;
  char *word = strtok(text, " ");
  argv[0] = (char *)"./prog";
  while (word) { argv[argc++] = word; word = strtok(0, " "); }
  argv[argc] = 0;
  return argc;
}
int main(int argc, char **argv) {
  struct argwright_args_info a;
  struct cmdline_parser_params *params = cmdline_parser_params_create();
  char *v1[16], *v2[16];
  int n1, n2, r1, r2;
  (void)argc;
  n1 = split(argv[1], v1);
  n2 = split(argv[2], v2);
  r1 = cmdline_parser_ext(n1, v1, &a, params);
  params->initialize = 0;
  params->override = argv[3][0] == '1';
  params->check_ambiguity = argv[3][1] == '1';
  r2 = cmdline_parser_ext(n2, v2, &a, params);
  printf("%d %d name=%s/%u flag=%d/%u a=%u b=%u\n", r1, r2, a.name_arg ? a.name_arg : "(null)", a.name_given,
         a.flag_flag, a.flag_given, a.a_given, a.b_given);
  cmdline_parser_free(&a);
  cmdline_parser_free(&a);
  free(params);
  return 0;
}
)C";

// The C program prints fields named after these options, so renaming one here breaks its
// compilation. The group has no required mark, and giving neither a nor b is accepted, as the
// cases without them show.
const char *const two_parses_awd = R"(package "p"
version "1"
option "name" n "a name" string optional
option "flag" f "a flag" flag off
defgroup "grp"
groupoption "a" a "first of the group" group="grp"
groupoption "b" b "second of the group" group="grp"
)";

// The parameter chooses the getopt_long under test: true adds --include-getopt, false leaves the
// parser with the system's.
class TwoParses : public ::testing::TestWithParam<bool> {};

// The embedded getopt_long restarts for the second vector like the C library's.
TEST_P(TwoParses, EarlierValuesWinUnlessOverridden) {
  GeneratedProgram prog;
  // With --no-handle-error a failed parse returns 1 to main instead of ending the program, so r1
  // and r2 can both be printed.
  std::vector<std::string> tool_args{"--no-handle-error"};
  if (GetParam()) tool_args.push_back("--include-getopt");
  ASSERT_EQ(prog.build(two_parses_awd, tool_args, two_parses_main), "");
  // The first character of params is override, the second check_ambiguity. Both are set after the
  // first parse and affect only the second. For "-n a" then "-n b", "00" silently keeps a with
  // count 1, "10" stores b and raises the count to 2, and "01" keeps a but reports the repetition.
  // A flag toggles, so "-f" twice with override goes 0, 1, 0 with count 2. Repeating -n inside one
  // vector is an error even with the parameters as created. A vector may hold at most 14 words: v1
  // and v2 have 16 slots, including the program name and the closing null.
  struct Case {
    std::string first, second, params, out, err;
  } cases[] = {
      {"-n a", "-n b", "00", "0 0 name=a/1 flag=0/0 a=0 b=0\n", ""},
      {"-n a", "-n b", "10", "0 0 name=b/2 flag=0/0 a=0 b=0\n", ""},
      {"-n a", "-n b", "01", "0 1 name=a/1 flag=0/0 a=0 b=0\n",
       "./prog: `--name' (`-n') option given more than once\n"},
      {"-f", "-f", "10", "0 0 name=(null)/0 flag=0/2 a=0 b=0\n", ""},
      {"-f", "-f", "00", "0 0 name=(null)/0 flag=1/1 a=0 b=0\n", ""},
      // With override a later option of the group replaces the earlier one.
      {"-a", "-b", "10", "0 0 name=(null)/0 flag=0/0 a=0 b=1\n", ""},
      // A failed parse leaves what it stored: the group counter fails the next parse too, and
      // the first value stays.
      {"-a -b", "-n x", "00", "1 1 name=x/1 flag=0/0 a=1 b=1\n",
       "./prog: 2 options of group grp were given. At most one is required.\n"
       "./prog: 2 options of group grp were given. At most one is required.\n"},
      {"-n a -n b", "-n c", "00", "1 0 name=a/1 flag=0/0 a=0 b=0\n",
       "./prog: `--name' (`-n') option given more than once\n"},
  };
  for (const Case &c : cases) {
    RunResult r = prog.run({c.first, c.second, c.params});
    // The generated main returns 0 even when a parse fails. Parse results are therefore compared
    // through the printed r1 and r2, and another status means the program did not reach its end.
    EXPECT_EQ(r.status, 0) << c.first << " | " << c.second;
    EXPECT_EQ(r.out, c.out) << c.first << " | " << c.second << " " << c.params;
    EXPECT_EQ(r.err, c.err) << c.first << " | " << c.second;
  }
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, TwoParses, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                           // googletest accepts only letters, digits and underscores in these
                           // suffixes, and they must differ between the two parameters.
                           return std::string(info.param ? "embedded_getopt" : "system_getopt");
                         });

// Freeing the structure twice is deliberate: cmdline_parser_free must leave it in a state that a
// second call accepts.
const char *const inputs_main = R"C(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info a;
  unsigned i;
  int r = cmdline_parser(argc, argv, &a);
  printf("r=%d v=%u inputs=%u:", r, a.verbose_given, a.inputs_num);
  for (i = 0; i < a.inputs_num; ++i) printf(" %s", a.inputs[i]);
  printf("\n");
  cmdline_parser_free(&a);
  cmdline_parser_free(&a);
  return 0;
}
)C";

TEST(EntryPoints, PositionalArgumentsAreCollectedInOrder) {
  const std::string awd = "package \"p\"\nversion \"1\"\noption \"verbose\" v \"talk\" optional\n";
  // The two rounds cover the long and the short spelling of the tool option, and with them the
  // system and the embedded getopt.
  for (const std::vector<std::string> &tool_args :
       {std::vector<std::string>{"--unamed-opts"}, std::vector<std::string>{"-u", "--include-getopt"}}) {
    GeneratedProgram prog;
    ASSERT_EQ(prog.build(awd, tool_args, inputs_main), "");
    // An option after a positional argument is still recognised: -v counts as verbose while a and
    // b keep their order.
    EXPECT_EQ(prog.run({"a", "-v", "b"}).out, "r=0 v=1 inputs=2: a b\n");
    // After "--" nothing is read as an option, so the undeclared -x becomes an input instead of an
    // error.
    EXPECT_EQ(prog.run({"-v", "--", "-x", "y"}).out, "r=0 v=1 inputs=2: -x y\n");
    EXPECT_EQ(prog.run({}).out, "r=0 v=0 inputs=0:\n");
    RunResult help = prog.run({"--help"});
    EXPECT_NE(help.out.find("Usage: p [OPTIONS]... [FILES]...\n"), std::string::npos) << help.out;
  }
}

// A second parse without initialising replaces the positional arguments of the first (and
// frees them: the sanitizer build and valgrind would see a leak).
TEST(EntryPoints, ASecondParseReplacesPositionalArguments) {
  const std::string awd = "package \"p\"\nversion \"1\"\noption \"verbose\" v \"talk\" optional\n";
  // The second vector has count 2, the program name and "c", plus a closing null like argv.
  // Starting from "a b", appending would give 3 inputs and keeping the old ones would print "2 a";
  // only replacement prints "1 c".
  const char *const main_c = R"C(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info a;
  char *again[] = {argv[0], (char *)"c", 0};
  cmdline_parser(argc, argv, &a);
  cmdline_parser2(2, again, &a, 0, 0, 1);
  printf("%u %s\n", a.inputs_num, a.inputs[0]);
  cmdline_parser_free(&a);
  return 0;
}
)C";
  GeneratedProgram prog;
  ASSERT_EQ(prog.build(awd, {"-u"}, main_c), "");
  RunResult r = awtest::run_memchecked(prog, {"a", "b"});
  // main returns 0 whatever the parses give, so a different status points to a crash or to the
  // memory check.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1 c\n");
}

// With override a single option of a group replaces the group's multiple option also when
// that one was given earlier in the same parse.
TEST(EntryPoints, GroupResetDropsValuesOfTheSameParse) {
  const std::string awd =
      "package \"g\"\nversion \"1\"\ndefgroup \"grp\"\n"
      "groupoption \"ga\" - \"multi\" group=\"grp\" string multiple\n"
      "groupoption \"gn\" - \"multi flag\" group=\"grp\" multiple\n"
      "groupoption \"gb\" - \"single\" group=\"grp\" int\n";
  const char *const main_c = R"C(#include <stdio.h>
#include <stdlib.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info a;
  struct cmdline_parser_params *p = cmdline_parser_params_create();
  int r;
  p->override = 1;
  r = cmdline_parser_ext(argc, argv, &a, p);
  printf("r=%d ga=%u gn=%u gb=%u\n", r, a.ga_given, a.gn_given, a.gb_given);
  cmdline_parser_free(&a);
  free(p);
  return 0;
}
)C";
  GeneratedProgram prog;
  ASSERT_EQ(prog.build(awd, {"--no-handle-error"}, main_c), "");
  // Each option displaces the group member before it, so only gb ends with a count. The string
  // given to --ga is stored before the reset, which is why this run is checked for memory errors
  // as well.
  RunResult r = awtest::run_memchecked(prog, {"--ga", "x,y", "--gn", "--gb", "1"});
  EXPECT_EQ(r.out, "r=0 ga=0 gn=0 gb=1\n");
  EXPECT_EQ(r.err, "");
}

// Shared by several tests, so each description used with it must declare an option x. It returns 0
// for any parse result; exit status 1 can then only come from the parser ending the program
// itself.
const char *const simple_main = R"C(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info a;
  int r = cmdline_parser(argc, argv, &a);
  printf("r=%d help=%u version=%u x=%u\n", r, a.help_given, a.version_given, a.x_given);
  cmdline_parser_free(&a);
  return 0;
}
)C";

TEST(EntryPoints, HelpAndVersionHandledOrReturned) {
  const std::string awd = "package \"p\"\nversion \"1\"\noption \"x\" x \"an x\" int optional\n";
  GeneratedProgram handled;
  ASSERT_EQ(handled.build(awd, {}, simple_main), "");
  // Help ends the program as soon as it is reached, so neither the unknown option nor the bad
  // number after it is reported. The rfind call with position 0 below tests for a prefix.
  RunResult r = handled.run({"--help", "--bogus", "-x", "zz"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("p 1\n", 0), 0u);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(handled.run({"-V"}).out, "p 1\n");
  // With default error handling the parser exits with 1 before main can print, hence the empty
  // output.
  r = handled.run({"-x", "q"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");

  GeneratedProgram returned;
  ASSERT_EQ(returned.build(awd, {"--no-handle-help", "--no-handle-version", "--no-handle-error"}, simple_main), "");
  // Help now returns 0 to main but still stops the parse: zz is never converted and x stays 0.
  EXPECT_EQ(returned.run({"-h", "-x", "zz"}).out, "r=0 help=1 version=0 x=0\n");
  EXPECT_EQ(returned.run({"--version"}).out, "r=0 help=0 version=1 x=0\n");
  // The count of x is raised although its value fails to convert, so x=1 appears beside r=1.
  r = returned.run({"-x", "q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "r=1 help=0 version=0 x=1\n");
  EXPECT_EQ(r.err, "./prog: invalid numeric value: q\n");
}

// getopt_long returns '?' for an unknown option, the same character as this option's letter, so
// the parser has to tell the two apart.
TEST(EntryPoints, QuestionMarkAsAnOptionLetter) {
  const std::string awd = "package \"p\"\nversion \"1\"\noption \"x\" ? \"an x\" optional\n";
  // The second parse sees only the last argument, and the printed x belongs to it. Both results
  // are needed to see whether state kept by getopt, such as optopt, leaks from one parse into the
  // next.
  const char *const main_c = R"C(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info a;
  int r1 = cmdline_parser(argc, argv, &a), r2;
  char *again[] = {argv[0], argv[argc - 1], 0};
  cmdline_parser_free(&a);
  /* a second parse in the same process, after whatever the first one did */
  r2 = cmdline_parser(2, again, &a);
  printf("%d %d x=%u\n", r1, r2, a.x_given);
  cmdline_parser_free(&a);
  return 0;
}
)C";
  for (const std::vector<std::string> &tool_args :
       {std::vector<std::string>{"--no-handle-error"},
        std::vector<std::string>{"--no-handle-error", "--include-getopt"}}) {
    GeneratedProgram prog;
    ASSERT_EQ(prog.build(awd, tool_args, main_c), "");
    EXPECT_EQ(prog.run({"-?"}).out, "0 0 x=1\n");
    EXPECT_EQ(prog.run({"--x"}).out, "0 0 x=1\n");
    // The first parse fails on the unknown option, yet the valid -? must be accepted afterwards.
    EXPECT_EQ(prog.run({"--unknown", "-?"}).out, "1 0 x=1\n");
    EXPECT_EQ(prog.run({"-z", "-?"}).out, "1 0 x=1\n");
    // The reverse order: the first parse reads both arguments and fails at the second, then the
    // unknown option alone fails again with x at 0.
    EXPECT_EQ(prog.run({"-?", "--unknown"}).out, "1 1 x=0\n");
  }
}

// Texts of the description that would break C if pasted as they stand.
TEST(EntryPoints, DescriptionTextsMakeValidC) {
  const std::string awd =
      "package \"p\"\nversion \"1\"\n"
      "option \"ratio\" r \"values like 1.5; a comment end */ inside\" values=\"1.5\",\"-1\",\"+2\",\"a b\" "
      "enum optional\n"
      "option \"3d\" - \"a name starting with a digit\" optional\n"
      "option \"percent\" - \"100% sure\" int optional\n"
      "defgroup \"my group.x\"\n"
      "groupoption \"g1\" - \"in the group\" group=\"my group.x\"\n"
      "defgroup \"two\\nlines\"\n"
      "option \"big\" - \"beyond an int\" int default=\"2147483648\" optional\n"
      "option \"huge\" - \"beyond any integer\" longlong default=\"99999999999999999999999\" optional\n"
      "option \"shorts\" - \"beyond a short\" short default=\"-99999\" multiple optional\n";
  // Using the enumerators and _3d_given by name makes compilation itself check how values and
  // names are turned into identifiers: "-1" becomes MINUS_1, "a b" becomes a_b, and 3d gains an
  // underscore.
  const char *const main_c = R"C(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info a;
  if (cmdline_parser(argc, argv, &a) != 0) return 1;
  printf("ratio=%d %d %d 3d=%u\n", (int)a.ratio_arg, (int)ratio_arg_MINUS_1, (int)ratio_arg_a_b, a._3d_given);
  cmdline_parser_free(&a);
  return 0;
}
)C";
  for (const std::string &cc : awtest::c_compilers()) {
    GeneratedProgram prog;
    ASSERT_EQ(prog.build(awd, {"--func-name=cmdline_parser", "--set-package=x*/y\n"}, main_c, cc, {"-DHAVE_LONG_LONG"}),
              "")
        << cc;
    // Values are numbered in declared order from 0 and may be shortened to a unique prefix. "-"
    // matches only "-1", number 1, and "1" below matches only "1.5", number 0.
    EXPECT_EQ(prog.run({"--ratio=-", "--3d"}).out, "ratio=1 1 3 3d=1\n");
    EXPECT_EQ(prog.run({"--ratio=1"}).out, "ratio=0 1 3 3d=0\n");
  }
}

TEST(EntryPoints, DescriptionWithoutPackageUsesTheBuildSystemsMacros) {
  const std::string awd = "option \"x\" x \"an x\" optional\n";
  GeneratedProgram prog;
  // The inner quotes must reach the compiler, since the macros have to expand to string literals.
  ASSERT_EQ(prog.build(awd, {}, simple_main, "gcc", {"-DPACKAGE=\"pkg\"", "-DVERSION=\"9\""}), "");
  RunResult r = prog.run({"--help"});
  EXPECT_EQ(r.out.rfind("pkg 9\n\nUsage: pkg [OPTIONS]...\n", 0), 0u) << r.out;
  // When PACKAGE_NAME is defined too, the version line prefers it to PACKAGE.
  GeneratedProgram named;
  ASSERT_EQ(named.build(awd, {}, simple_main, "gcc",
                        {"-DPACKAGE=\"pkg\"", "-DVERSION=\"9\"", "-DPACKAGE_NAME=\"The Package\""}),
            "");
  EXPECT_EQ(named.run({"-V"}).out, "The Package 9\n");
}

}  // namespace
