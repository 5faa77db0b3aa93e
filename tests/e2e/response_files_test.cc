// End-to-end: --response-files, an argument @FILE replaced by the words of FILE before the
// options are parsed, in the three entry points that take an argument vector and in none of
// the other parsers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e.h"
#include "memcheck.h"

namespace {

const char *const response_awd = R"(package "prog"
version "1.0"
option "name" n "Name" string required
option "count" c "Count" int default="0" optional
option "item" i "Item" string multiple optional
)";

// The first argument chooses the call: p cmdline_parser; o cmdline_parser_string of
// "--name first -c 1", then cmdline_parser_ext with override over it; s cmdline_parser_string
// of the second argument; f the configuration file cfg. The result is printed on one line.
const char *const response_main = R"c(#include <stdio.h>
#include "cmdline.h"

int main (int argc, char **argv)
{
  struct argwright_args_info ai;
  struct cmdline_parser_params params;
  char *args[64];
  int i, r;
  unsigned k;
  args[0] = argv[0];
  for (i = 2; i < argc && i < 64; ++i)
    args[i - 1] = argv[i];
  args[argc - 1] = 0;
  if (argv[1][0] == 'o')
    {
      r = cmdline_parser_string ("--name first -c 1", &ai, argv[0]);
      if (r == 0)
        {
          cmdline_parser_params_init (&params);
          params.override = 1;
          params.initialize = 0;
          r = cmdline_parser_ext (argc - 1, args, &ai, &params);
        }
    }
  else if (argv[1][0] == 's')
    r = cmdline_parser_string (argv[2], &ai, argv[0]);
  else if (argv[1][0] == 'f')
    r = cmdline_parser_configfile ("cfg", &ai, 0, 1, 1);
  else
    r = cmdline_parser (argc - 1, args, &ai);
  if (r != 0)
    {
      printf ("status=%d\n", r);
      cmdline_parser_free (&ai);
      return 1;
    }
  printf ("name=%s count=%d items=", ai.name_arg, ai.count_arg);
  for (k = 0; k < ai.item_given; ++k)
    printf ("<%s>", ai.item_arg[k]);
  printf (" inputs=");
  for (k = 0; k < ai.inputs_num; ++k)
    printf ("<%s>", ai.inputs[k]);
  printf ("\n");
  cmdline_parser_free (&ai);
  return 0;
}
)c";

// The files every run finds beside the program.
std::vector<std::pair<std::string, std::string>> response_files() {
  std::vector<std::pair<std::string, std::string>> files = {
      {"quotes.rsp", "--name 'a  \"b\\'  -i \"q\\\"u\\\\o\\te\\\n d\" -i x\\ y\\'z -i ''\n"},
      {"comments.rsp", "# a whole line\n-i a # the end of a line\n-i b#c -i '#d'\n  #e -i f\n"},
      {"empty.rsp", ""},
      {"outer.rsp", "-i a @inner.rsp -i c\n"},
      {"inner.rsp", "-i b\n--name from-inner\n"},
      {"missing-inside.rsp", "-i a @gone.rsp\n"},
      {"self.rsp", "-i a @self.rsp\n"},
      {"ping.rsp", "@pong.rsp\n"},
      {"pong.rsp", "@ping.rsp\n"},
      {"dashes.rsp", "-i a -- @inner.rsp -i\n"},
      {"literal.rsp", "\\@inner.rsp '@inner.rsp' @\n"},
      {"value.rsp", "from-file\n"},
      {"name.rsp", "--name second -c 2 -i x\n"},
      {"help.rsp", "--name x --help\n"},
      {"open.rsp", "-i \"unfinished\n"},
      {"cfg", "name \"@value.rsp\"\n"},
  };
  // a chain of 17 files, deep17.rsp the last: 16 of them are read, 17 are too many
  for (int k = 1; k <= 17; ++k)
    files.push_back({"deep" + std::to_string(k) + ".rsp",
                     k < 17 ? "@deep" + std::to_string(k + 1) + ".rsp\n" : std::string("-i deep\n")});
  return files;
}

struct Case {
  std::vector<std::string> args;  // the call's letter first
  int status;
  std::string out, err;
};

std::vector<Case> cases() {
  const std::string none = "name=n count=0 items= inputs=\n";
  return {
      {{"p", "@quotes.rsp"}, 0, "name=a  \"b\\ count=0 items=<q\"u\\o\\te d><x y'z><> inputs=\n", ""},
      {{"p", "--name", "n", "@comments.rsp"}, 0, "name=n count=0 items=<a><b#c><#d> inputs=\n", ""},
      {{"p", "--name", "n", "@empty.rsp", "x"}, 0, "name=n count=0 items= inputs=<x>\n", ""},
      // the words keep their places, a file within a file too
      {{"p", "-i", "0", "@outer.rsp", "-i", "d"}, 0, "name=from-inner count=0 items=<0><a><b><c><d> inputs=\n", ""},
      {{"p", "--name", "n", "@missing.rsp"}, 1, "",
       "./prog: cannot read response file 'missing.rsp': No such file or directory\n"},
      {{"p", "--name", "n", "@missing-inside.rsp"}, 1, "",
       "./prog: cannot read response file 'gone.rsp': No such file or directory\n"},
      {{"p", "--name", "n", "@."}, 1, "", "./prog: cannot read response file '.': Is a directory\n"},
      {{"p", "@self.rsp"}, 1, "", "./prog: response file 'self.rsp' includes itself\n"},
      {{"p", "@ping.rsp"}, 1, "", "./prog: response file 'ping.rsp' includes itself\n"},
      {{"p", "--name", "n", "@deep2.rsp"}, 0, "name=n count=0 items=<deep> inputs=\n", ""},
      {{"p", "@deep1.rsp"}, 1, "", "./prog: response file 'deep17.rsp' is nested too deeply (more than 16 files)\n"},
      {{"p", "--name", "n", "@open.rsp"}, 1, "", "./prog: unterminated quote in response file 'open.rsp'\n"},
      // @ alone is a word; so is everything after "--", on the command line or in a file
      {{"p", "--name", "n", "-i", "@", "@"}, 0, "name=n count=0 items=<@> inputs=<@>\n", ""},
      {{"p", "--name", "n", "--", "@inner.rsp"}, 0, "name=n count=0 items= inputs=<@inner.rsp>\n", ""},
      {{"p", "--name", "n", "@dashes.rsp", "@inner.rsp"}, 0,
       "name=n count=0 items=<a> inputs=<@inner.rsp><-i><@inner.rsp>\n", ""},
      {{"p", "--name", "n", "@literal.rsp"}, 0, "name=n count=0 items= inputs=<@inner.rsp><@inner.rsp><@>\n", ""},
      // every argument is expanded, an option's argument too; a part of one is not
      {{"p", "--name", "@value.rsp"}, 0, "name=from-file count=0 items= inputs=\n", ""},
      {{"p", "--name=@value.rsp", "-i@value.rsp"}, 0, "name=@value.rsp count=0 items=<@value.rsp> inputs=\n", ""},
      // an option of a file given again on the command line is given twice
      {{"p", "@name.rsp", "--name", "third"}, 1, "", "./prog: `--name' (`-n') option given more than once\n"},
      {{"p", "@value.rsp"}, 1, "", "./prog: '--name' ('-n') option required\n"},
      // with override the file's values replace those of an earlier parse
      {{"o", "@name.rsp"}, 0, "name=second count=2 items=<x> inputs=\n", ""},
      {{"o", "-c", "3", "@outer.rsp"}, 0, "name=from-inner count=3 items=<a><b><c> inputs=\n", ""},
      // the string and configuration-file parsers take @ as it stands
      {{"s", "--name @value.rsp @inner.rsp"}, 0, "name=@value.rsp count=0 items= inputs=<@inner.rsp>\n", ""},
      {{"f"}, 0, "name=@value.rsp count=0 items= inputs=\n", ""},
  };
}

std::string label_of(const Case &c) {
  std::string text;
  for (const std::string &a : c.args) text += " " + a;
  return text;
}

// Each build with the C library's getopt_long, with the embedded one, and returning instead of
// exiting; the runs of the first compiler under the memory checker.
TEST(ResponseFiles, ExpandNestQuoteAndFailNamingTheFile) {
  const std::vector<std::vector<std::string>> variants = {{}, {"--include-getopt"}, {"--no-handle-error"}};
  bool first = true;
  for (const awtest::Build &b : awtest::every_build()) {
    for (const std::vector<std::string> &variant : variants) {
      std::vector<std::string> tool_args{"-u", "--response-files", "--conf-parser", "--string-parser"};
      tool_args.insert(tool_args.end(), variant.begin(), variant.end());
      const std::string name = b.compiler + (b.as_cxx ? " (C++)" : "") + (variant.empty() ? "" : " " + variant[0]);
      awtest::GeneratedProgram prog;
      ASSERT_EQ(prog.build(response_awd, tool_args, response_main, b.compiler, {}, b.as_cxx), "") << name;
      for (const auto &file : response_files()) prog.dir().write(file.first, file.second);
      const bool returns = !variant.empty() && variant[0] == "--no-handle-error";
      for (const Case &c : cases()) {
        const awtest::RunResult r = first ? awtest::run_memchecked(prog, c.args) : prog.run(c.args);
        // a failed parse that returns prints its status before the program ends
        EXPECT_EQ(r.status, c.status) << name << ":" << label_of(c) << "\n" << r.err;
        EXPECT_EQ(r.out, c.status && returns ? "status=1\n" : c.out) << name << ":" << label_of(c);
        EXPECT_EQ(r.err, c.err) << name << ":" << label_of(c);
      }
      const awtest::RunResult help = first ? awtest::run_memchecked(prog, {"p", "@help.rsp"}) : prog.run({"p", "@help.rsp"});
      EXPECT_EQ(help.status, 0) << name << "\n" << help.err;
      EXPECT_NE(help.out.find("Usage: prog"), std::string::npos) << name;
      EXPECT_EQ(help.err, "") << name;
    }
    first = false;
  }
}

// Without the switch, and by default, an argument @FILE is an argument like any other.
TEST(ResponseFiles, OffByDefaultAndInTheArgsStatement) {
  for (const bool in_args : {false, true}) {
    const std::string awd = std::string(in_args ? "args \"--response-files\"\n" : "") + response_awd;
    awtest::GeneratedProgram prog;
    ASSERT_EQ(prog.build(awd, {"-u", "-C", "-S"}, response_main), "");
    prog.dir().write("value.rsp", "from-file\n");
    const awtest::RunResult r = prog.run({"p", "--name", "@value.rsp", "@value.rsp"});
    EXPECT_EQ(r.out, in_args ? "name=from-file count=0 items= inputs=<from-file>\n"
                             : "name=@value.rsp count=0 items= inputs=<@value.rsp>\n");
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
