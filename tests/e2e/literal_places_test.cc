// End-to-end: a trigraph and backslash sequences C does not know in every kind of place a
// description's text reaches a generated string literal (help lines, names, negated names,
// accepted values, defaults, environment names, package): the code compiles as strict C99,
// where trigraphs are read, and the program prints and matches each text as it was written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e.h"

namespace {

// '@' stands for the two question marks (this file would have its own trigraph trouble).
std::string qq(std::string text) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 2)) text.replace(at, 1, "??");
  return text;
}

const char *const places_main = R"C(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info a;
  if (cmdline_parser(argc, argv, &a) != 0) return 1;
  printf("%s|%s|%d|%s\n", CMDLINE_PARSER_PACKAGE, a.pick_arg ? a.pick_arg : "-", a.ver___bose_flag, a.name_arg);
  cmdline_parser_free(&a);
  return 0;
}
)C";

TEST(LiteralPlaces, EveryPlaceCompilesAndReadsAsWritten) {
  const std::string awd =
      qq("package \"p@=\"\nversion \"1\"\n"
         "option \"ver@!bose\" v \"Verbose \\e[1m \\g\" flag off negatable env=\"V@-X\"\n"
         "option \"pick\" p \"Pick\" values=\"a@=\",\"\\q\",\"\\e\" optional env=\"P@-\"\n"
         "option \"name\" n \"Name \\y\" string default=\"d@= \\k\" optional lastwins\n");
  awtest::TempDir show_dir;
  show_dir.write("prog.awd", awd);
  const awtest::RunResult shown = awtest::run_tool({"-i", "prog.awd", "--show-help"}, "", show_dir.path());
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The tool shows \e as written; a compiled program prints the escape character.
  std::string expected_help = shown.out.substr(shown.out.find('\n'));
  for (size_t at = expected_help.find("\\e"); at != std::string::npos; at = expected_help.find("\\e", at))
    expected_help.replace(at, 2, "\x1b");
  for (const awtest::Build &b : awtest::every_build()) {
    const std::string what = b.compiler + (b.as_cxx ? " as C++" : "");
    awtest::GeneratedProgram prog;
    ASSERT_EQ(prog.build(awd, {}, places_main, b.compiler, {b.as_cxx ? "-std=c++11" : "-std=c99"}, b.as_cxx), "")
        << what;
    const awtest::RunResult help = prog.run({"--help"});
    EXPECT_EQ(help.out.substr(help.out.find('\n')), expected_help) << what;
    EXPECT_EQ(prog.run({qq("--ver@!bose"), "-p", qq("a@=")}).out, qq("p@=|a@=|1|d@= \\k\n")) << what;
    EXPECT_EQ(prog.run({"-v", qq("--no-ver@!bose"), "-p\\q"}).out, qq("p@=|\\q|0|d@= \\k\n")) << what;
    // The environment's names are the names written.
    setenv(qq("V@-X").c_str(), "1", 1);
    setenv(qq("P@-").c_str(), "\x1b", 1);
    EXPECT_EQ(prog.run({}).out, qq("p@=|\x1b|1|d@= \\k\n")) << what;
    unsetenv(qq("V@-X").c_str());
    unsetenv(qq("P@-").c_str());
  }
}

}  // namespace
