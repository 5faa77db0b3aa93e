// End-to-end: every option kind recognised, converted and stored by a generated parser, with
// the messages of bad arguments; the same program with the embedded getopt_long.
#include <gtest/gtest.h>

#include "e2e.h"

namespace {

using awtest::GeneratedProgram;
using awtest::RunResult;

const char *const kinds_awd = R"(package "kinds"
version "2.0"
option "str"    s "a string"       string optional
option "int"    i "an int"         int optional
option "short"  S "a short"        short optional
option "long"   l "a long"         long optional
option "float"  f "a float"        float optional
option "double" d "a double"       double optional
option "ldbl"   - "a long double"  longdouble optional
option "llong"  L "a long long"    longlong optional
option "color"  c "a color"        enum values="red","green","grey" default="red" optional
option "fruit"  - "a fruit"        values="apple","banana" optional
option "opt"    o "optional arg"   int argoptional default="7" optional
option "flag"   F "a flag"         flag on
option "noarg"  n "no argument"    optional
option "defs"   - "string default" string default="dflt" optional
option "neg"    - "int default"    int default="-0x10" optional
option "inf"    - "inf default"    double default="inf" optional
option "empty"  - "empty default"  int default="" optional
option "pick"   - "pick one"       values="one","two" argoptional optional
)";

const char *const kinds_main = R"C(#include <stdio.h>
#include "cmdline.h"
static const char *s(const char *p) { return p ? p : "(null)"; }
int main(int argc, char **argv) {
  struct argwright_args_info a;
  int r = cmdline_parser(argc, argv, &a);
  printf("r=%d str=%s/%u int=%d/%s short=%d long=%ld float=%g double=%g ldbl=%Lg llong=%lld\n", r,
         s(a.str_arg), a.str_given, a.int_given ? a.int_arg : -1, s(a.int_orig), a.short_given ? a.short_arg : -1,
         a.long_given ? a.long_arg : -1L, a.float_given ? a.float_arg : -1.0f, a.double_given ? a.double_arg : -1.0,
         a.ldbl_given ? a.ldbl_arg : -1.0L, a.llong_given ? a.llong_arg : -1LL);
  printf("color=%d/%s fruit=%s/%s opt=%d/%u/%s flag=%d/%u noarg=%u defs=%s neg=%d inf=%g empty=%d\n",
         (int)a.color_arg, s(a.color_orig), s(a.fruit_arg), s(a.fruit_orig), a.opt_arg, a.opt_given,
         s(a.opt_orig), a.flag_flag, a.flag_given, a.noarg_given, s(a.defs_arg), a.neg_arg, a.inf_arg,
         a.empty_arg);
  cmdline_parser_free(&a);
  return 0;
}
)C";

struct Case {
  std::vector<std::string> args;
  int status;
  std::string out_line;  // a piece of the output that must be there
  std::string err;
};

const std::string defaults1 =
    "r=0 str=(null)/0 int=-1/(null) short=-1 long=-1 float=-1 double=-1 ldbl=-1 llong=-1\n";
const std::string defaults2 =
    "color=0/(null) fruit=(null)/(null) opt=7/0/(null) flag=1/0 noarg=0 defs=dflt neg=-16 inf=inf empty=0\n";

const Case kind_cases[] = {
    {{}, 0, defaults1 + defaults2, ""},
    {{"-s", "x y", "--int=0x10", "-S", "-12", "-l", "010", "-f", "1.5", "-d", "2e3", "--ldbl=3.25", "-L",
      "9000000000"},
     0, "r=0 str=x y/1 int=16/0x10 short=-12 long=8 float=1.5 double=2000 ldbl=3.25 llong=9000000000\n", ""},
    {{"--int="}, 0, "int=0/", ""},
    {{"--int= 5"}, 0, "int=5/ 5", ""},
    {{"--color=gree", "--fruit=b"}, 0, "color=1/gree fruit=banana/b", ""},
    {{"-cgrey"}, 0, "color=2/grey", ""},
    {{"-o"}, 0, "opt=7/1/(null)", ""},
    {{"-o3"}, 0, "opt=3/1/3", ""},
    {{"--opt=4"}, 0, "opt=4/1/4", ""},
    {{"-F", "-n"}, 0, "flag=0/1 noarg=1", ""},
    // Failures: the program's own messages, and the parser exits before printing.
    {{"--int=12abc"}, 1, "", "./prog: invalid numeric value: 12abc\n"},
    {{"--int=5 "}, 1, "", "./prog: invalid numeric value: 5 \n"},
    {{"--color=g"}, 1, "", "./prog: ambiguous argument, \"g\", for option `--color' (`-c')\n"},
    {{"--color=blue"}, 1, "", "./prog: invalid argument, \"blue\", for option `--color' (`-c')\n"},
    {{"--fruit=cherry"}, 1, "", "./prog: invalid argument, \"cherry\", for option `--fruit'\n"},
    {{"-i", "1", "--int=2"}, 1, "", "./prog: `--int' (`-i') option given more than once\n"},
    {{"-F", "--flag"}, 1, "", "./prog: `--flag' (`-F') option given more than once\n"},
    {{"--ldbl=1", "--ldbl=2"}, 1, "", "./prog: `--ldbl' option given more than once\n"},
    // An omitted optional argument without a default matches no accepted value.
    {{"--pick"}, 1, "", "./prog: invalid argument, \"\", for option `--pick'\n"},
};

class Kinds : public ::testing::TestWithParam<const char *> {};

TEST_P(Kinds, ConvertAndStoreEveryKind) {
  const std::string variant = GetParam();
  std::vector<std::string> tool_args;
  std::string cc = variant;
  bool as_cxx = false;
  if (variant == "getopt") {
    tool_args.push_back("--include-getopt");
    cc = "gcc";
  } else if (variant == "c++") {
    cc = "gcc";
    as_cxx = true;
  }
  GeneratedProgram prog;
  ASSERT_EQ(prog.build(kinds_awd, tool_args, kinds_main, cc, {"-DHAVE_LONG_LONG"}, as_cxx), "");
  for (const Case &c : kind_cases) {
    RunResult r = prog.run(c.args);
    std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.status, c.status) << what << "\n" << r.err;
    EXPECT_NE(r.out.find(c.out_line), std::string::npos) << what << "\n" << r.out;
    EXPECT_EQ(r.err, c.err) << what;
  }
  // Unknown options and missing arguments are reported by getopt_long itself.
  RunResult r = prog.run({"--bogus"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("bogus"), std::string::npos);
  if (variant == "getopt") {
    EXPECT_EQ(r.err, "./prog: unrecognized option `--bogus'\n");
    EXPECT_EQ(prog.run({"-s"}).err, "./prog: option requires an argument -- s\n");
  }
}

// Numbers: refused only where no C program could mean them, the same on the command line, in
// a configuration file and in a string. The program is built with a project's own limits.h
// and float.h first on the include path, which the generated code must not include.
const char *const numbers_awd = R"(package "num"
version "1"
option "short"  - "a short"        short optional
option "int"    - "an int"         int optional
option "long"   - "a long"         long optional
option "float"  - "a float"        float optional
option "double" - "a double"       double optional
option "ldbl"   - "a long double"  longdouble optional
option "llong"  - "a long long"    longlong optional
)";

// ./prog c ARGS... parses the command line, ./prog f FILE the configuration file, ./prog s
// TEXT the string; the program name is ./prog on the command line and in the string.
const char *const numbers_main = R"C(#include <stdio.h>
#include <string.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info a;
  cmdline_parser_init(&a);
  if (argv[1][0] == 'f') {
    cmdline_parser_configfile(argv[2], &a, 0, 1, 1);
  } else if (argv[1][0] == 's') {
    cmdline_parser_string(argv[2], &a, argv[0]);
  } else {
    argv[1] = argv[0];
    cmdline_parser(argc - 1, argv + 1, &a);
  }
  if (a.short_given) printf("short=%d\n", a.short_arg);
  if (a.int_given) printf("int=%d\n", a.int_arg);
  if (a.long_given) printf("long=%ld\n", a.long_arg);
  if (a.float_given) printf("float=%g\n", a.float_arg);
  if (a.double_given) printf("double=%g\n", a.double_arg);
  if (a.ldbl_given) printf("ldbl=%Lg\n", a.ldbl_arg);
  if (a.llong_given) printf("llong=%lld\n", a.llong_arg);
  cmdline_parser_free(&a);
  return 0;
}
)C";

TEST(Numbers, RefusedOnlyWhereNoProgramCouldMeanThem) {
  struct Case {
    const char *option, *value;
    const char *stored;  // null: refused
  } cases[] = {
      // short and int: what fits the width as signed or as unsigned, stored as C converts it
      {"short", "65534", "-2"},
      {"short", "0x8000", "-32768"},
      {"short", "-32768", "-32768"},
      {"short", "65535", "-1"},
      {"short", "65536", nullptr},
      {"short", "-32769", nullptr},
      {"int", "4294967295", "-1"},
      {"int", "0x80000000", "-2147483648"},
      {"int", "-2147483648", "-2147483648"},
      {"int", "4294967296", nullptr},
      {"int", "-2147483649", nullptr},
      {"int", "99999999999999999999", nullptr},
      // long and long long: what strtol and strtoll can represent
      {"long", "9223372036854775807", "9223372036854775807"},
      {"long", "-9223372036854775809", nullptr},
      {"llong", "-9223372036854775808", "-9223372036854775808"},
      {"llong", "99999999999999999999", nullptr},
      // floating kinds: an overflow is refused, an underflow stored as strtod gives it
      {"float", "3.4028234e38", "3.40282e+38"},
      {"float", "1e39", nullptr},
      {"float", "-1e39", nullptr},
      {"float", "1e-50", "0"},
      {"float", "inf", "inf"},
      {"float", "nan", "nan"},
      {"double", "1e400", nullptr},
      {"double", "1e-310", "1e-310"},
      {"double", "-inf", "-inf"},
      {"ldbl", "1e400", nullptr},
      {"ldbl", "1e-310", "1e-310"},
  };
  std::vector<std::string> cflags{"-DHAVE_LONG_LONG"};
  // The conversion of a double beyond the range of a float is what the checks prevent.
  for (const std::string &flag : awtest::build_c_flags())
    if (flag.find("-fsanitize=") == 0 && flag.find("undefined") != std::string::npos)
      cflags.insert(cflags.end(), {"-fsanitize=float-cast-overflow", "-fno-sanitize-recover=float-cast-overflow"});
  for (const awtest::Build &b : awtest::every_build()) {
    SCOPED_TRACE(b.compiler + (b.as_cxx ? " as C++" : ""));
    GeneratedProgram prog;
    prog.dir().write("limits.h", "#error \"the project's own limits.h\"\n");
    prog.dir().write("float.h", "#error \"the project's own float.h\"\n");
    ASSERT_EQ(
        prog.build(numbers_awd, {"--conf-parser", "--string-parser"}, numbers_main, b.compiler, cflags, b.as_cxx),
        "");
    for (const Case &c : cases) {
      const std::string arg = std::string("--") + c.option + "=" + c.value;
      SCOPED_TRACE(arg);
      prog.dir().write("cfg", std::string(c.option) + " = " + c.value + "\n");
      const struct {
        std::vector<std::string> args;
        const char *program;
      } ways[] = {{{"c", arg}, "./prog"}, {{"f", "cfg"}, "num"}, {{"s", arg}, "./prog"}};
      for (const auto &way : ways) {
        RunResult r = prog.run(way.args);
        if (c.stored) {
          EXPECT_EQ(r.status, 0) << way.args[0] << "\n" << r.err;
          EXPECT_EQ(r.out, std::string(c.option) + "=" + c.stored + "\n") << way.args[0];
          EXPECT_EQ(r.err, "") << way.args[0];
        } else {
          EXPECT_EQ(r.status, 1) << way.args[0];
          EXPECT_EQ(r.out, "") << way.args[0];
          EXPECT_EQ(r.err, std::string(way.program) + ": invalid numeric value: " + c.value + "\n") << way.args[0];
        }
      }
    }
  }
}

// Options of the description named full-help or detailed-help print what the automatic ones
// would, by the long name and by their own letter, whether or not the description has hidden
// options or details.
TEST(HelpOptions, NamedLikeTheAutomaticOnes) {
  const struct {
    const char *awd;
    std::vector<std::vector<std::string>> full, detailed;  // ways to ask for each
  } cases[] = {
      {R"(package "hp"
version "1"
option "full-help" F "show all" optional
option "detailed-help" D "show more" optional
option "secret" - "a hidden one" optional hidden
option "x" x "an x" int optional details="x details"
)",
       {{"--full-help"}, {"-F"}, {"-Fx3"}},
       {{"--detailed-help"}, {"-D"}}},
      {R"(package "hp"
version "1"
option "full-help" - "show all" optional
option "detailed-help" - "show more" optional
option "x" x "an x" int optional
)",
       {{"--full-help"}},
       {{"--detailed-help"}}},
  };
  awtest::TempDir shown;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.awd);
    shown.write("p.awd", c.awd);
    const std::string help = awtest::run_tool({"-i", "p.awd", "--show-help"}, "", shown.path()).out;
    const std::string full = awtest::run_tool({"-i", "p.awd", "--show-full-help"}, "", shown.path()).out;
    const std::string detailed = awtest::run_tool({"-i", "p.awd", "--show-detailed-help"}, "", shown.path()).out;
    ASSERT_NE(detailed.find("--full-help"), std::string::npos) << detailed;
    for (const awtest::Build &b : awtest::every_build()) {
      SCOPED_TRACE(b.compiler + (b.as_cxx ? " as C++" : ""));
      GeneratedProgram prog;
      ASSERT_EQ(prog.build(c.awd, {},
                           "#include \"cmdline.h\"\nint main(int argc, char **argv) {\n"
                           "  struct argwright_args_info a;\n  int r = cmdline_parser(argc, argv, &a);\n"
                           "  cmdline_parser_free(&a);\n  return r;\n}\n",
                           b.compiler, {}, b.as_cxx),
                "");
      for (const auto &[ways, expected] : {std::pair{c.full, full}, std::pair{c.detailed, detailed}})
        for (const std::vector<std::string> &args : ways) {
          RunResult r = prog.run(args);
          EXPECT_EQ(r.status, 0) << args[0] << "\n" << r.err;
          EXPECT_EQ(r.out, expected) << args[0];
          EXPECT_EQ(r.err, "") << args[0];
        }
      EXPECT_EQ(prog.run({"--help"}).out, help);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, Kinds, ::testing::Values("gcc", "clang", "c++", "getopt"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           std::string name = info.param;
                           return name == "c++" ? std::string("cxx") : name;
                         });

}  // namespace
