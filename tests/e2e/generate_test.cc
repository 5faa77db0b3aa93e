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

}  // namespace
