// End-to-end: generated files compile without a warning under strict flags, with gcc and
// clang and as C++, for descriptions that use every feature and for every generation switch.
#include <gtest/gtest.h>

#include "e2e.h"

namespace {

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

const char *const minimal_awd = R"(option "x" x "an x" optional
)";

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
    const std::string source = awtest::file_exists(dir.file("my-cmd.c")) ? "my-cmd.c" : "cmdline.c";
    std::vector<std::string> flags{"-c", "-DPACKAGE=\"pkg\"", "-DVERSION=\"1\"", "-DHAVE_LONG_LONG"};
    for (const std::string &cc : awtest::c_compilers()) {
      for (bool as_cxx : {false, true}) {
        awtest::RunResult r = awtest::compile(cc, {source}, "/dev/null", flags, dir.path(), as_cxx);
        EXPECT_EQ(r.status, 0) << v.name << " " << cc << (as_cxx ? " (C++)" : "") << "\n" << r.err;
        EXPECT_EQ(r.err, "") << v.name << " " << cc << (as_cxx ? " (C++)" : "");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, Compiles, ::testing::ValuesIn(variants),
                         [](const ::testing::TestParamInfo<Variant> &info) { return std::string(info.param.name); });

}  // namespace
