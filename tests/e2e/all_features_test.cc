// End-to-end: one program as a new user writes it, with every opt-in convenience at once
// (suggestions and a usage status, the environment, negatable and last-one-wins options, a
// multiple option kept whole, extra words refused, response files, both readers), in every
// build: the features meet without stepping on one another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e.h"
#include "memcheck.h"

namespace {

const char *const awd = R"(package "tool"
version "2.0"
option "color" c "When to colour" values="auto","always","never" default="auto" optional
option "count" n "How many" int default="1" optional lastwins
option "verbose" v "Talk more" flag off negatable
option "pattern" p "Patterns" string multiple optional nosplit
option "output" o "Where" string optional env="TOOL_OUT"
)";

const char *const main_c = R"C(#include <stdio.h>
#include "cmdline.h"

int main(int argc, char **argv) {
  struct argwright_args_info ai;
  unsigned i;
  if (cmdline_parser(argc, argv, &ai) != 0) return 1;
  printf("color %s count %d verbose %d output %s\n", ai.color_arg, ai.count_arg, ai.verbose_flag,
         ai.output_arg ? ai.output_arg : "-");
  for (i = 0; i < ai.pattern_given; ++i) printf("pattern %s\n", ai.pattern_arg[i]);
  cmdline_parser_free(&ai);
  return 0;
}
)C";

const std::vector<std::string> tool_args = {"--suggestions", "--usage-status=2", "--env-prefix=TOOL",
                                            "--response-files", "--refuse-extra-args", "--conf-parser",
                                            "--string-parser"};

TEST(AllFeatures, MeetInOneProgram) {
  struct Case {
    std::vector<std::string> args;
    const char *env_count;  // TOOL_COUNT, or null
    int status;
    std::string out;
    std::string err;
  };
  const std::string try_line = "Try './prog --help' for more information.\n";
  const std::vector<Case> cases = {
      {{}, nullptr, 0, "color auto count 1 verbose 0 output -\n", ""},
      // the environment, under the command line; a last-one-wins option given twice
      {{"-n", "3", "--count=4"}, "9", 0, "color auto count 4 verbose 0 output -\n", ""},
      {{}, "9", 0, "color auto count 9 verbose 0 output -\n", ""},
      // negation, the last one wins; a pattern keeps its commas
      {{"-v", "--no-verbose", "--verbose", "-p", "*.{c,h}"}, nullptr, 0,
       "color auto count 1 verbose 1 output -\npattern *.{c,h}\n", ""},
      // a response file, then the command line after it
      {{"@args.rsp", "--no-verbose"}, nullptr, 0,
       "color always count 5 verbose 0 output out dir\npattern a,b\n", ""},
      // usage errors: the suggestion, the Try line, the status chosen
      {{"--colr=auto"}, nullptr, 2, "", "*did you mean '--color'?\n" + try_line},
      {{"--color=nevr"}, nullptr, 2, "", "*the accepted values of '--color' are: auto, always, never\n*"},
      {{"extra"}, nullptr, 2, "", "./prog: unexpected argument 'extra'\n" + try_line},
      {{"@missing.rsp"}, nullptr, 2, "", "./prog: cannot read response file 'missing.rsp': No such file or directory\n*"},
      {{}, "many", 2, "",
       "./prog: invalid numeric value: many (from the environment variable TOOL_COUNT)\n" + try_line},
  };
  for (const awtest::Build &b : awtest::every_build()) {
    SCOPED_TRACE(b.compiler + (b.as_cxx ? " as C++" : ""));
    awtest::GeneratedProgram prog;
    ASSERT_EQ(prog.build(awd, tool_args, main_c, b.compiler, {}, b.as_cxx), "");
    prog.dir().write("args.rsp", "# a response file\n--color always -n 5\n-p 'a,b' -v\n-o 'out dir'\n");
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case &c = cases[i];
      SCOPED_TRACE("case " + std::to_string(i));
      if (c.env_count)
        setenv("TOOL_COUNT", c.env_count, 1);
      else
        unsetenv("TOOL_COUNT");
      const awtest::RunResult r = i == 4 ? awtest::run_memchecked(prog, c.args) : prog.run(c.args);
      EXPECT_EQ(r.status, c.status) << r.err;
      EXPECT_EQ(r.out, c.out);
      // A leading or trailing '*' leaves the platform's own lines around the expected ones.
      std::string want = c.err;
      const bool any_before = !want.empty() && want.front() == '*';
      const bool any_after = !want.empty() && want.back() == '*';
      if (any_before) want.erase(0, 1);
      if (any_after) want.pop_back();
      if (!any_before && !any_after)
        EXPECT_EQ(r.err, want);
      else
        EXPECT_NE(r.err.find(want), std::string::npos) << r.err;
    }
    unsetenv("TOOL_COUNT");
  }
}

}  // namespace
