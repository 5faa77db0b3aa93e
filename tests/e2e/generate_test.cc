// End-to-end: generating a parser, compiling it and running it.
#include <gtest/gtest.h>

#include "e2e.h"

namespace {

// name has a default and count has none, so the run without arguments covers both situations.
const char *const basic_awd = R"(package "sample"
version "1.0"
option "name" n "Your name" string default="world" optional
option "count" c "How many" int optional
option "verbose" v "Be verbose" flag off
)";

// count_arg is read only when count_given is non-zero; otherwise -1 is printed in its place, as
// count has no default.
const char *const basic_main = R"(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info ai;
  if (cmdline_parser(argc, argv, &ai) != 0) return 1;
  printf("name=%s count=%d/%u verbose=%d\n", ai.name_arg, ai.count_given ? ai.count_arg : -1, ai.count_given,
         ai.verbose_flag);
  cmdline_parser_free(&ai);
  return 0;
}
)";

TEST(Generate, BasicProgramParsesItsOptions) {
  for (const std::string &cc : awtest::c_compilers()) {
    awtest::GeneratedProgram prog;
    ASSERT_EQ(prog.build(basic_awd, {}, basic_main, cc), "") << cc;
    // Mixes a short option with a separate value, a long one with "=", and a flag. 0x10 is read as
    // hexadecimal, giving 16.
    awtest::RunResult r = prog.run({"-n", "bob", "--count=0x10", "-v"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "name=bob count=16/1 verbose=1\n");
    r = prog.run({});
    EXPECT_EQ(r.out, "name=world count=-1/0 verbose=0\n");
  }
}

// A description without package or version statement leaves them to the build (config.h
// or -D flags); a build that defines neither stops at an error that names what is missing.
TEST(Generate, PackageAndVersionFromTheBuild) {
  const char *const awd = "option \"count\" c \"How many\" int optional\n";
  const char *const main_c =
      "#include \"cmdline.h\"\n"
      "int main(int argc, char **argv) {\n"
      "  struct argwright_args_info ai;\n"
      "  return cmdline_parser(argc, argv, &ai);\n"
      "}\n";
  const struct {
    std::vector<std::string> flags;
    const char *missing;  // what the error names, or null: it builds
  } builds[] = {
      {{}, "no package statement"},
      {{"-DPACKAGE=\"pkg\""}, "no version statement"},
      {{"-DVERSION=\"2.0\""}, "no package statement"},
      {{"-DPACKAGE=\"pkg\"", "-DVERSION=\"2.0\""}, nullptr},
      {{"-DHAVE_CONFIG_H"}, nullptr},  // config.h defines both
  };
  for (const std::string &cc : awtest::c_compilers()) {
    for (const auto &b : builds) {
      std::string label = cc;
      for (const std::string &f : b.flags) label += " " + f;
      SCOPED_TRACE(label);
      awtest::GeneratedProgram prog;
      prog.dir().write("config.h", "#define PACKAGE \"pkg\"\n#define VERSION \"2.0\"\n");
      const std::string result = prog.build(awd, {}, main_c, cc, b.flags);
      if (b.missing) {
        EXPECT_NE(result.find(b.missing), std::string::npos) << result;
        if (std::string(b.missing) == "no version statement") {
          EXPECT_EQ(result.find("no package"), std::string::npos) << result;
        }
        continue;
      }
      ASSERT_EQ(result, "");
      const awtest::RunResult r = prog.run({"--version"});
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out, "pkg 2.0\n");
    }
  }
}

// A floating default holds what strtod reads from its text, as the same text given on the
// command line does: digits with a leading zero are no octal number, and the other forms
// strtod reads (an exponent, a leading point or sign, hexadecimal, infinities) come out the
// same.
TEST(Generate, FloatingDefaultsAreWhatStrtodReads) {
  const struct {
    const char *kind, *text, *value;
  } cases[] = {
      {"double", "010", "10"},         {"double", "09", "9"},         {"double", "0", "0"},
      {"double", "1e5", "100000"},     {"double", ".5", "0.5"},       {"double", "+2.5", "2.5"},
      {"double", "-007.25", "-7.25"},  {"double", "0x10", "16"},      {"double", "0x1p-2", "0.25"},
      {"double", " 42", "42"},         {"double", "5.", "5"},         {"double", "inf", "inf"},
      {"double", "-Infinity", "-inf"}, {"float", "010", "10"},        {"float", "0.1", "0.1"},
      {"longdouble", "08", "8"},       {"longdouble", "1E3", "1000"},
  };
  std::string awd = "package \"f\"\nversion \"1\"\n";
  std::string main_c =
      "#include <stdio.h>\n#include \"cmdline.h\"\n"
      "int main(int argc, char **argv) {\n"
      "  struct argwright_args_info ai;\n"
      "  if (cmdline_parser(argc, argv, &ai) != 0) return 1;\n";
  std::string expected;
  std::vector<std::string> given;
  for (size_t i = 0; i < sizeof cases / sizeof *cases; ++i) {
    const std::string name = "o" + std::to_string(i);
    awd += "option \"" + name + "\" - \"x\" " + cases[i].kind + " default=\"" + cases[i].text + "\" optional\n";
    main_c += std::string("  printf(\"%s=%") + (std::string(cases[i].kind) == "longdouble" ? "Lg" : "g") +
              "\\n\", \"" + name + "\", ai." + name + "_arg);\n";
    expected += name + "=" + cases[i].value + "\n";
    given.push_back("--" + name + "=" + cases[i].text);
  }
  main_c += "  cmdline_parser_free(&ai);\n  return 0;\n}\n";
  for (const awtest::Build &b : awtest::every_build()) {
    SCOPED_TRACE(b.compiler + (b.as_cxx ? " as C++" : ""));
    awtest::GeneratedProgram prog;
    ASSERT_EQ(prog.build(awd, {}, main_c, b.compiler, {}, b.as_cxx), "");
    const awtest::RunResult absent = prog.run({});
    EXPECT_EQ(absent.err, "");
    EXPECT_EQ(awtest::lines(absent.out), awtest::lines(expected));
    const awtest::RunResult typed = prog.run(given);
    EXPECT_EQ(typed.err, "");
    EXPECT_EQ(awtest::lines(typed.out), awtest::lines(expected));
  }
}

}  // namespace
