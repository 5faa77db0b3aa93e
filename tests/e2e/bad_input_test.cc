// End-to-end: bad input to the tool. Every case ends with a clear message and status 1, and
// none leaves an output file behind that looks like a finished one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e.h"

namespace {

using awtest::run_tool;
using awtest::RunResult;

const std::string kAwd = "package \"p\"\nversion \"1\"\noption \"level\" l \"Level of detail\" int optional\n";

// The names in a directory, sorted, one per line.
std::string listing(const awtest::TempDir &dir) { return awtest::run({"ls", "-A", dir.path()}).out; }

// Runs the tool with its standard output going to the given file (a full device, say) and
// file-size limit in 512-byte blocks (0: none), with SIGXFSZ ignored so that an oversized
// write fails instead of killing the tool.
RunResult run_tool_redirected(const std::vector<std::string> &args, const std::string &out, int max_blocks,
                              const std::string &cwd) {
  std::string script = "trap '' XFSZ; ";
  if (max_blocks > 0) script += "ulimit -f " + std::to_string(max_blocks) + "; ";
  script += "exec \"$0\" \"$@\" > " + out;
  std::vector<std::string> argv{"sh", "-c", script, ARGWRIGHT_TOOL};
  argv.insert(argv.end(), args.begin(), args.end());
  return awtest::run(argv, "", cwd);
}

TEST(BadInput, InputThatCannotBeReadFails) {
  awtest::TempDir dir;
  dir.write("prog.awd", kAwd);
  awtest::run({"mkdir", dir.file("adir")});
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"-i", "missing.awd"}, "Error opening input file: missing.awd\n"},
      {{"-i", "adir"}, "argwright: cannot read adir: Is a directory\n"},
      {{"-i", "prog.awd/x"}, "Error opening input file: prog.awd/x\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_tool(c.args, "", dir.path());
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  if (geteuid() != 0) {  // permissions do not stop root
    chmod(dir.file("prog.awd").c_str(), 0);
    RunResult r = run_tool({"-i", "prog.awd"}, "", dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error opening input file: prog.awd\n");
  }
  EXPECT_EQ(listing(dir), "adir\nprog.awd\n");
}

// A NUL byte in a string would be copied into the generated C: it has a message of its own.
// Elsewhere it is a character no rule accepts, and in a comment it is skipped with the rest.
TEST(BadInput, NulBytes) {
  // The whole literal, NUL bytes included.
  auto bytes = [](const auto &literal) { return std::string(literal, sizeof literal - 1); };
  struct Case {
    std::string text;
    int status;
    std::string err;  // with the description on standard input
  } cases[] = {
      {bytes("package \"p\"\nversion \"1\"\noption \"level\" l \"Level\0of detail\" int optional\n"), 1,
       "argwright:3: NUL byte in the description\n"},
      {bytes("option \"le\0vel\" l \"Level\" int optional\n"), 1, "argwright:1: NUL byte in the description\n"},
      // In a text spanning lines: the line of the NUL.
      {bytes("text \"one\ntwo \0\"\n"), 1, "argwright:2: NUL byte in the description\n"},
      {bytes("package \"p\\0\"\0\nversion \"1\"\n"), 1, "argwright:1: syntax error \n"},
      // The token text and the line shown end at the NUL, as C strings do.
      {bytes("package \"p\"\nversion \0\"1\"\n"), 1,
       "argwright:2: syntax error \nargwright:2: version \nargwright:2:         ^\n"},
      {bytes("option \"n\" n \"d\" multiple(1\0)\n"), 1, "argwright:1: syntax error \n"},
      {bytes("# a comment \0\noption \"level\" l \"Level\" int optional\n"), 0, ""},
  };
  for (const Case &c : cases) {
    awtest::TempDir dir;
    RunResult r = run_tool({}, c.text, dir.path());
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(listing(dir), c.status == 0 ? "cmdline.c\ncmdline.h\n" : "");
  }
  // From a file, the message names it.
  awtest::TempDir dir;
  dir.write("prog.awd", cases[0].text);
  RunResult r = run_tool({"-i", "prog.awd"}, "", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "prog.awd:3: NUL byte in the description\n");
  EXPECT_EQ(listing(dir), "prog.awd\n");
  // An endless input of them ends at once; so does a long one after a NUL in a string.
  r = run_tool({"-i", "/dev/zero"}, "", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "/dev/zero:1: syntax error \n");
  r = run_tool({}, bytes("text \"a\\\"\0\"\n") + std::string(200000, '#'), dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "argwright:1: NUL byte in the description\n");
  // A NUL in a comment is no reason to stop reading: what follows it is read whole.
  r = run_tool({}, bytes("# \0 \"\n") + std::string(200000, '\n') + "option \"n\" n \"d\" int optional\nxyz\n",
               dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "argwright:200003: syntax error x\nargwright:200003: xyz\nargwright:200003:  ^\n");
}

TEST(BadInput, OutputThatCannotBeCreatedFails) {
  struct Case {
    std::vector<std::string> args;
    std::string setup;  // a shell command run in the directory first
    std::string err;
    std::string left;  // what the directory holds afterwards
  } cases[] = {
      {{"--output-dir=missing"}, "", "Error creating missing/cmdline.h\n", "prog.awd\n"},
      {{"--output-dir=prog.awd"}, "", "Error creating prog.awd/cmdline.h\n", "prog.awd\n"},
      // A directory that takes no new file, not even from root.
      {{"--output-dir=/proc"}, "", "Error creating /proc/cmdline.h\n", "prog.awd\n"},
      {{}, "mkdir cmdline.h", "Error creating cmdline.h\n", "cmdline.h\nprog.awd\n"},
      // The header is complete when the source cannot be created, but it is not written.
      {{}, "mkdir cmdline.c", "Error creating cmdline.c\n", "cmdline.c\nprog.awd\n"},
      {{"--src-output-dir=missing"}, "", "Error creating missing/cmdline.c\n", "prog.awd\n"},
  };
  for (const Case &c : cases) {
    awtest::TempDir dir;
    dir.write("prog.awd", kAwd);
    if (!c.setup.empty()) awtest::run({"sh", "-c", c.setup}, "", dir.path());
    std::vector<std::string> args{"-i", "prog.awd"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = run_tool(args, "", dir.path());
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(listing(dir), c.left);
  }
  if (geteuid() != 0) {
    awtest::TempDir dir;
    dir.write("prog.awd", kAwd);
    awtest::run({"mkdir", "-m", "555", dir.file("ro")});
    RunResult r = run_tool({"-i", "prog.awd", "--output-dir=ro"}, "", dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error creating ro/cmdline.h\n");
  }
}

TEST(BadInput, AFullDiskFailsAndLeavesNoTruncatedFile) {
  // A device that is always full: the error shows only when the stream is flushed.
  {
    awtest::TempDir dir;
    dir.write("prog.awd", kAwd);
    awtest::run({"ln", "-s", "/dev/full", dir.file("cmdline.c")});
    RunResult r = run_tool({"-i", "prog.awd"}, "", dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error writing cmdline.c\n");
    struct stat info;
    EXPECT_EQ(lstat("/dev/full", &info), 0);  // a device is never removed
  }
  // A regular file that cannot grow (the file-size limit stands in for a full disk): the
  // truncated file is removed.
  {
    awtest::TempDir dir;
    dir.write("prog.awd", kAwd);
    RunResult r = run_tool_redirected({"-i", "prog.awd"}, "/dev/null", 2, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error writing cmdline.h\n");
    EXPECT_EQ(listing(dir), "prog.awd\n");
  }
  // Help, version and the showing options to a full standard output.
  awtest::TempDir dir;
  dir.write("prog.awd", kAwd);
  for (const std::vector<std::string> &args :
       std::vector<std::vector<std::string>>{{"--help"},
                                             {"--detailed-help"},
                                             {"--version"},
                                             {"-i", "prog.awd", "--show-help"},
                                             {"-i", "prog.awd", "--show-detailed-help"},
                                             {"-i", "prog.awd", "--show-version"}}) {
    RunResult r = run_tool_redirected(args, "/dev/full", 0, dir.path());
    EXPECT_EQ(r.status, 1) << args.back();
    EXPECT_EQ(r.err, "argwright: error writing to standard output: No space left on device\n");
  }
}

TEST(BadInput, VeryLongNamesAndTexts) {
  const std::string long_name(5000, 'n');
  std::string long_text;
  while (long_text.size() < 1000000) long_text += "word ";
  awtest::TempDir dir;
  // A file name longer than the system allows fails like any file that cannot be created.
  dir.write("prog.awd", kAwd);
  const std::string too_long(5000, 'f');
  RunResult r = run_tool({"-i", "prog.awd", "-F", too_long}, "", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error creating " + too_long + ".h\n");
  EXPECT_EQ(listing(dir), "prog.awd\n");

  // Long names and texts themselves are no error: the files are complete and the program
  // accepts the option and prints the whole text. (ISO C only promises string literals of
  // 4095 characters, hence -Wno-overlength-strings.)
  awtest::GeneratedProgram p;
  const std::string awd = "package \"p\"\nversion \"1\"\noption \"" + long_name + "\" - \"" + long_text +
                          "\" string optional\noption \"x\" x \"" + long_text + "\" optional\n";
  const std::string main_c =
      "#include <stdio.h>\n#include \"cmdline.h\"\n"
      "int main(int argc, char **argv) {\n"
      "  struct argwright_args_info a;\n"
      "  if (cmdline_parser(argc, argv, &a) != 0) return 1;\n"
      "  printf(\"%s\\n\", a." +
      long_name +
      "_arg);\n"
      "  cmdline_parser_free(&a);\n"
      "  return 0;\n"
      "}\n";
  ASSERT_EQ(p.build(awd, {}, main_c, "gcc", {"-Wno-overlength-strings"}), "");
  RunResult value = p.run({"--" + long_name + "=v"});
  EXPECT_EQ(value.status, 0) << value.err;
  EXPECT_EQ(value.out, "v\n");
  RunResult help = p.run({"--help"});
  EXPECT_EQ(help.status, 0);
  size_t words = 0;
  for (size_t at = help.out.find("word"); at != std::string::npos; at = help.out.find("word", at + 4)) ++words;
  EXPECT_EQ(words, 2 * long_text.size() / 5);
}

TEST(BadInput, NamesThatGiveNoCIdentifierAreRejected) {
  struct Case {
    std::vector<std::string> args;
    std::string args_statement;
    std::string err;
  } cases[] = {
      {{"--arg-struct-name=my-args"}, "", "argwright: the structure name \"my-args\" is no C identifier\n"},
      {{"-a", ""}, "", "argwright: the structure name \"\" is no C identifier\n"},
      {{}, "args \"-a 9lives\"\n", "argwright: the structure name \"9lives\" is no C identifier\n"},
      {{"--func-name=9p"}, "", "argwright: the function name \"9p\" gives no C identifier\n"},
  };
  for (const Case &c : cases) {
    awtest::TempDir dir;
    dir.write("prog.awd", c.args_statement + kAwd);
    std::vector<std::string> args{"-i", "prog.awd"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = run_tool(args, "", dir.path());
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(listing(dir), "prog.awd\n");
  }
}

TEST(BadInput, NamesThatGiveTheSameIdentifierAreRejected) {
  struct Case {
    std::string awd;
    std::string err;
  } cases[] = {
      {"option \"dry-run\" d \"x\" optional\noption \"dry_run\" r \"y\" optional\n",
       "prog.awd:2: option 'dry_run' gives the same identifier as option 'dry-run'\n"},
      {"option \"a.b\" a \"x\" optional\n\noption \"a-b\" b \"y\" optional\n",
       "prog.awd:3: option 'a-b' gives the same identifier as option 'a.b'\n"},
      {"defgroup \"out put\"\ndefgroup \"out_put\"\ngroupoption \"a\" a \"x\" group=\"out put\"\n"
       "groupoption \"b\" b \"y\" group=\"out_put\"\n",
       "argwright: group names 'out put' and 'out_put' give the same identifier\n"},
      {"defmode \"fast mode\"\ndefmode \"fast-mode\"\nmodeoption \"a\" a \"x\" mode=\"fast mode\"\n"
       "modeoption \"b\" b \"y\" mode=\"fast-mode\"\n",
       "argwright: mode names 'fast mode' and 'fast-mode' give the same identifier\n"},
      {"defgroup \"2nd\"\ngroupoption \"a\" a \"x\" group=\"2nd\"\n",
       "argwright: group name '2nd' gives no C identifier\n"},
  };
  for (const Case &c : cases) {
    awtest::TempDir dir;
    dir.write("prog.awd", c.awd);
    RunResult r = run_tool({"-i", "prog.awd"}, "", dir.path());
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(listing(dir), "prog.awd\n");
  }
}

}  // namespace
