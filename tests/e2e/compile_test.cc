// End-to-end: generated files compile without a warning under strict flags, with gcc and
// clang and as C++, for descriptions that use every feature and for every generation switch,
// and for every real-world description and example under the strict builds of projects.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

// The strict builds projects give the generated files, each with -Werror: gcc with the
// warnings of careful C projects, clang with every warning but padding and declarations
// after statements, and g++ with the C++ warnings about C casts and null pointers.
struct StrictBuild {
  const char *name;
  std::vector<std::string> argv;  // the compiler and its flags
};

const StrictBuild strict_builds[] = {
    {"gcc",
     {"gcc", "-x", "c", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Wshadow", "-Wconversion", "-Wsign-conversion",
      "-Wcast-qual", "-Wstrict-prototypes", "-Wmissing-prototypes", "-Wold-style-definition", "-Wundef",
      "-Wwrite-strings", "-Wformat=2", "-Wdouble-promotion", "-Wfloat-equal", "-Wswitch-enum", "-Wcast-align",
      "-Wlogical-op", "-Werror"}},
    {"clang",
     {"clang", "-x", "c", "-std=c99", "-Weverything", "-Wno-padded", "-Wno-declaration-after-statement", "-Werror"}},
    {"g++",
     {"g++", "-x", "c++", "-Wall", "-Wextra", "-pedantic", "-Wold-style-cast", "-Wzero-as-null-pointer-constant",
      "-Wuseless-cast", "-Werror"}},
};

// What the strict builds say about the generated source in dir (with the defines): empty
// when all of them compile it without a word.
std::string strict_build_messages(const awtest::TempDir &dir, const std::string &source,
                                  const std::vector<std::string> &defines) {
  std::string messages;
  for (const StrictBuild &b : strict_builds) {
    if (!awtest::on_path(b.argv[0])) {
      std::printf("%s is not installed: the strict %s build is left out\n", b.argv[0].c_str(), b.name);
      continue;
    }
    std::vector<std::string> argv = b.argv;
    argv.insert(argv.end(), defines.begin(), defines.end());
    argv.insert(argv.end(), {"-c", source, "-o", "/dev/null"});
    const awtest::RunResult r = awtest::run(argv, "", dir.path());
    if (r.status != 0 || !r.err.empty())
      messages += std::string(b.name) + " (status " + std::to_string(r.status) + "):\n" + r.err + r.out;
  }
  return messages;
}

// The source the tool wrote into dir: named by the description's args, or cmdline.c.
std::string generated_source(const awtest::TempDir &dir) {
  for (const char *name : {"my-cmd.c", "cmdline.cc"})
    if (awtest::file_exists(dir.file(name))) return name;
  return "cmdline.c";
}

const std::vector<std::string> build_defines{"-DPACKAGE=\"pkg\"", "-DVERSION=\"1\""};

// The raw string leaves \n and \" as two characters each, so it is the tool that has to interpret
// the escapes. Between them the options pair the value types with single and multiple use, and add
// hidden, required and dependent options, a group and two modes, one of which has a required
// option.
const char *const everything_awd = R"(package "everything"
version "3.1"
purpose "Exercises every feature of a description."
description "A longer description\nover two lines."
versiontext "Some version text."

section "Values" sectiondesc="Options with values of every kind."
option "str"    s "a string"       string default="x" optional
option "int"    i "an int"         int default="1" optional
option "short"  - "a short"        short optional
option "long"   - "a long"         long default="2" optional
option "float"  - "a float"        float default="0.5" optional
option "double" - "a double"       double default="1e-3" optional
option "ldbl"   - "a long double"  longdouble optional
option "llong"  - "a long long"    longlong default="5" optional
option "color"  c "a color"        enum values="red","dark-blue" default="dark-blue" optional
option "word"   w "a word"         values="a","b" optional argoptional
option "flag"   f "a flag"         flag on
option "plain"  p "no argument"    optional
text "\nSome free text.\n"

section "Multiple"
option "tags"   t "strings"        string multiple(1-4) optional
option "nums"   n "ints"           int multiple default="3" optional
option "reals"  - "doubles"        double multiple(2) optional
option "kinds"  k "enums"          enum values="x","y" multiple optional
option "shorts" - "shorts"         short multiple(-3) optional
option "longs"  - "longs"          long multiple optional
option "lls"    - "long longs"     longlong multiple optional
option "fls"    - "floats"         float multiple optional
option "lds"    - "long doubles"   longdouble multiple optional
option "count"  v "repeatable"     multiple optional
option "need"   - "required one"   string required
option "secret" - "hidden"         int hidden optional details="Some details\nover lines."
option "dep"    - "depends on plain" dependon="plain" optional

defgroup "grp" groupdesc="a group" required
groupoption "ga" - "group a" group="grp"
groupoption "gb" - "group b" group="grp" string multiple

defmode "m1" modedesc="first mode"
defmode "m2"
modeoption "ma" - "mode a" mode="m1" required
modeoption "mb" - "mode b" mode="m2" int
)";

// No package or version line here: the compile flags of the test define PACKAGE and VERSION as
// macros, and the larger description above names both itself.
const char *const minimal_awd = R"(option "x" x "an x" optional
)";

// One set of generation switches. The name becomes part of the test name, so it has to be unique
// and made of letters, digits and underscores only.
struct Variant {
  const char *name;
  std::vector<std::string> tool_args;
};

const Variant variants[] = {
    {"default", {}},
    {"parsers", {"--conf-parser", "--string-parser"}},
    {"getopt", {"--include-getopt", "--conf-parser"}},
    {"no_handle", {"--no-handle-help", "--no-handle-version", "--no-handle-error", "--string-parser"}},
    {"strict", {"--strict-hidden", "--long-help", "--unamed-opts=FILE", "--show-required"}},
    {"bare", {"--no-help", "--no-version", "--default-optional"}},
    {"suggestions", {"--suggestions", "--usage-status=2", "--conf-parser", "--string-parser"}},
    {"suggestions_getopt", {"--suggestions", "--include-getopt", "--no-handle-error", "--usage-status=64"}},
    {"repetition", {"--negatable-flags", "--last-wins", "--refuse-extra-args", "-C", "-S"}},
    {"all",
     {"-C", "-S", "-G", "-n", "-N", "-e", "--long-help", "-u", "--show-required=(!)", "--func-name=my-parser",
      "--arg-struct-name=my_args", "--file-name=my-cmd"}},
};

class Compiles : public ::testing::TestWithParam<Variant> {};

TEST_P(Compiles, WithoutWarnings) {
  const Variant &v = GetParam();
  for (const char *awd : {everything_awd, minimal_awd}) {
    awtest::TempDir dir;
    dir.write("p.awd", awd);
    std::vector<std::string> args{"-i", "p.awd"};
    args.insert(args.end(), v.tool_args.begin(), v.tool_args.end());
    awtest::RunResult tool = awtest::run_tool(args, "", dir.path());
    ASSERT_EQ(tool.status, 0) << tool.err;
    const std::string source = generated_source(dir);
    std::vector<std::string> flags{"-c", "-DPACKAGE=\"pkg\"", "-DVERSION=\"1\"", "-DHAVE_LONG_LONG"};
    for (const std::string &cc : awtest::c_compilers()) {
      for (bool as_cxx : {false, true}) {
        awtest::RunResult r = awtest::compile(cc, {source}, "/dev/null", flags, dir.path(), as_cxx);
        EXPECT_EQ(r.status, 0) << v.name << " " << cc << (as_cxx ? " (C++)" : "") << "\n" << r.err;
        EXPECT_EQ(r.err, "") << v.name << " " << cc << (as_cxx ? " (C++)" : "");
      }
    }
    // long long options are a long unless the build has long long
    for (const char *long_long : {"-DHAVE_LONG_LONG", "-UHAVE_LONG_LONG"}) {
      std::vector<std::string> defines = build_defines;
      defines.push_back(long_long);
      EXPECT_EQ(strict_build_messages(dir, source, defines), "") << v.name << " " << long_long;
    }
  }
}

// The generator puts the variant's name into the test name in place of its index.
INSTANTIATE_TEST_SUITE_P(Variants, Compiles, ::testing::ValuesIn(variants),
                         [](const ::testing::TestParamInfo<Variant> &info) { return std::string(info.param.name); });

// Every real-world description and every example, with both readers, with and without the
// embedded getopt_long: the strict builds find nothing to say. An empty path stands for the
// corpus when it is missing.
std::vector<std::string> real_descriptions() {
  std::vector<std::string> paths;
  for (const char *example : {"basic", "archive", "config"})
    paths.push_back(std::string(ARGWRIGHT_SOURCE_DIR) + "/examples/" + example + "/" + example + ".awd");
  paths.push_back(std::string(ARGWRIGHT_SOURCE_DIR) + "/examples/pkgtool/pkg.awd");
  paths.push_back(std::string(ARGWRIGHT_SOURCE_DIR) + "/tests/data/repetition.awd");
  std::vector<std::string> corpus;
  if (DIR *d = opendir(awtest::corpus_dir().c_str())) {
    while (const dirent *e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".awd") == 0)
        corpus.push_back(awtest::corpus_dir() + "/" + name);
    }
    closedir(d);
  }
  std::sort(corpus.begin(), corpus.end());
  if (corpus.empty()) corpus.push_back("");
  paths.insert(paths.end(), corpus.begin(), corpus.end());
  return paths;
}

class StrictBuilds : public ::testing::TestWithParam<std::string> {};

TEST_P(StrictBuilds, FindNothingToSay) {
  if (GetParam().empty()) GTEST_SKIP() << awtest::corpus_missing();
  // the third time every option with a value reads an environment variable too
  for (const int build : {0, 1, 2}) {
    const bool embedded_getopt = build == 1;
    SCOPED_TRACE(embedded_getopt ? "with the embedded getopt_long" : "with the C library's getopt_long");
    awtest::TempDir dir;
    dir.write("p.awd", awtest::read_file(GetParam()));
    std::vector<std::string> args{"-i", "p.awd", "--conf-parser", "--string-parser"};
    if (embedded_getopt) args.insert(args.end(), {"--include-getopt", "--response-files"});
    if (build == 2) args.push_back("--env-prefix=STRICT");
    const awtest::RunResult tool = awtest::run_tool(args, "", dir.path());
    ASSERT_EQ(tool.status, 0) << tool.err;
    std::vector<std::string> defines = build_defines;
    defines.push_back("-DHAVE_LONG_LONG");
    EXPECT_EQ(strict_build_messages(dir, generated_source(dir), defines), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Descriptions, StrictBuilds, ::testing::ValuesIn(real_descriptions()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                           if (info.param.empty()) return std::string("corpus");
                           std::string name = info.param.substr(info.param.rfind('/') + 1);
                           name = name.substr(0, name.size() - 4);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// A description of hundreds of options of the common kinds: the generated tables grow with it
// and nothing else does. It compiles without a warning with every compiler, the options near
// the end are found and stored like the first ones, and every help pointer points at the
// line of its own option (those past the first 32 from a table).
TEST(ManyOptions, CompileAndParseLikeFewOptions) {
  const int count = 300;
  // There are 51 letters, V being left out. Options 0 to 50 take one each, so o000 is -a, o002 is
  // -c and o006 is -g; from o051 on the short name is "-".
  const std::string letters = "abcdefgijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUWXYZ";
  std::string awd = "package \"many\"\nversion \"1\"\n";
  // The program is built in three parts: this opening, one help_of call per option from the loop,
  // and the printing and cleanup after it.
  std::string main_c =
      "#include <stdio.h>\n#include <string.h>\n#include \"cmdline.h\"\n"
      "static int wrong = 0;\n"
      "static void help_of (const char *help, const char *name)\n{\n"
      "  if (!help || !strstr (help, name)) ++wrong;\n}\n"
      "int main (int argc, char **argv)\n{\n  struct argwright_args_info ai;\n  unsigned i;\n"
      "  int r = cmdline_parser (argc, argv, &ai);\n";
  for (int k = 0; k < count; ++k) {
    // Three digits and the terminator fit as long as count stays at 1000 or below.
    char name[8];
    std::snprintf(name, sizeof name, "o%03d", k);
    if (k % 100 == 0) awd += "section \"Options from " + std::to_string(k) + "\"\n";
    awd += std::string("option \"") + name + "\" " +
           (k < static_cast<int>(letters.size()) ? letters.substr(k, 1) : "-") + " \"option " + std::to_string(k) +
           "\" ";
    // The kind repeats every eight options. Only the int entry has a %d, which makes its default
    // the option's own number: 297 % 8 is 1, so o297 defaults to 297. The other entries ignore the
    // extra argument.
    static const char *const kinds[] = {"flag off",
                                        "int default=\"%d\" optional",
                                        "string optional",
                                        "long optional",
                                        "double default=\"0.5\" optional",
                                        "enum values=\"one\",\"two\" default=\"two\" optional",
                                        "string multiple optional",
                                        "optional"};
    char kind[64];
    std::snprintf(kind, sizeof kind, kinds[k % 8], k);
    awd += std::string(kind) + "\n";
    // The fixed width of the numbers keeps one name from being the start of another, so a help
    // pointer that is off by one line cannot match by accident.
    main_c += std::string("  help_of (ai.") + name + "_help, \"--" + name + "\");\n";
  }
  // Occurrence bounds of a multiple option past the first 32 come from the table too.
  awd += "option \"late\" - \"late bounds\" string multiple(2-3) optional\n";
  // The enum values are printed as numbers: "one" is 0 and "two" is 1.
  main_c +=
      "  printf (\"status=%d o000=%d o001=%d o002=%s\\n\", r, ai.o000_flag, ai.o001_arg, ai.o002_arg);\n"
      "  printf (\"o006=%u\", ai.o006_given);\n"
      "  for (i = 0; i < ai.o006_given; ++i) printf (\" %s\", ai.o006_arg[i]);\n"
      "  printf (\"\\no285=%d o293=%d o294=%u o295=%u o297=%d o298=%s o299=%ld\\n\", (int) ai.o285_arg,\n"
      "          (int) ai.o293_arg, ai.o294_given, ai.o295_given, ai.o297_arg, ai.o298_arg, ai.o299_arg);\n"
      "  printf (\"wrong help pointers: %d\\n\", wrong);\n"
      "  cmdline_parser_free (&ai);\n  return 0;\n}\n";
  for (const awtest::Build &b : awtest::every_build()) {
    SCOPED_TRACE(b.compiler + (b.as_cxx ? " as C++" : ""));
    awtest::GeneratedProgram prog;
    ASSERT_EQ(prog.build(awd, {}, main_c, b.compiler, {}, b.as_cxx), "");
    // The value "x,y" counts as two occurrences and --o006=z adds a third. "o" is enough to select
    // "one", o293 shows its default "two", and -5 is taken as the value of --o299 although it
    // starts with a dash.
    const awtest::RunResult r = prog.run({"-a", "--o001=42", "-c", "text", "-g", "x,y", "--o006=z", "--o285=o",
                                          "--o295", "--o298=late", "--o299", "-5"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "status=0 o000=1 o001=42 o002=text\n"
              "o006=3 x y z\n"
              "o285=0 o293=1 o294=0 o295=1 o297=297 o298=late o299=-5\n"
              "wrong help pointers: 0\n");
    // The bounds are 2 to 3, so one occurrence fails with a message naming the option, two pass
    // and four fail.
    const awtest::RunResult once = prog.run({"--late=a"});
    EXPECT_NE(once.status, 0);
    EXPECT_NE(once.err.find("--late"), std::string::npos) << once.err;
    EXPECT_EQ(prog.run({"--late=a", "--late=b"}).status, 0);
    EXPECT_NE(prog.run({"--late=a", "--late=b", "--late=c", "--late=d"}).status, 0);
    // Only the headers of the C library the parser needs.
    std::istringstream source(prog.dir().read("cmdline.c"));
    // Each entry is the rest of the line after "#include ", such as <errno.h>. Order and repeats
    // do not matter, and quoted includes are not collected.
    std::set<std::string> headers;
    for (std::string line; std::getline(source, line);)
      if (line.rfind("#include <", 0) == 0) headers.insert(line.substr(9));
    // The sets must be equal, so a header that is dropped fails the test just as an added one
    // does.
    EXPECT_EQ(headers, (std::set<std::string>{"<errno.h>", "<getopt.h>", "<stdio.h>", "<stdlib.h>", "<string.h>"}));
  }
}

}  // namespace
