// End-to-end: texts that end up inside generated C literals and comments, from the
// description and from the tool's command line: the code compiles, and the program prints
// them as they were given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.h"

namespace {

using awtest::GeneratedProgram;
using awtest::RunResult;

std::string main_including(const std::string &header) {
  return "#include <stdio.h>\n#include \"" + header + "\"\n" + R"C(int main(int argc, char **argv) {
  struct argwright_args_info a;
  if (cmdline_parser(argc, argv, &a) != 0) return 1;
  cmdline_parser_free(&a);
  return 0;
}
)C";
}
const std::string kMain = main_including("cmdline.h");

// Texts with trigraphs, written with '@' for the two question marks (this file is C++ and
// would have its own trigraph trouble).
std::string qq(std::string text) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 2)) text.replace(at, 1, "??");
  return text;
}

// Every trigraph, in every kind of text the generator puts into a literal or a comment.
const std::string kTrigraphs = qq("@= @( @/ @) @' @< @! @> @-");

std::string trigraph_awd() {
  const std::string all = kTrigraphs;
  return qq("package \"pkg@=\"\nversion \"1.0@(\"\n") + "purpose \"Purpose: " + all + "\"\n" +
         qq("description \"Really@! end@/\"\n") + qq("versiontext \"Text: @?= @@/ ") + all + "\"\n" +
         qq("section \"Section @!\" sectiondesc=\"About @<it@>\"\n") + "option \"name\" n \"Name: " + all +
         qq("\" string typestr=\"T@>\" default=\"d@-\" optional\n") + "  details=\"Details: " + all + "\"\n" +
         qq("option \"pick\" p \"Pick one@/\nor not@/\" values=\"a@=\",\"b@'\" optional\n") +
         "text \"Free text: " + all + "\"\n" + qq("defgroup \"g@!\" groupdesc=\"The group @-\" required\n") +
         qq("groupoption \"ga\" - \"one of g\" group=\"g@!\"\n") +
         qq("groupoption \"gb\" - \"other of g\" group=\"g@!\"\n");
}

// Without escaping, the trigraph for a backslash before a closing quote escapes the quote,
// and at the end of a comment line it joins the next line to the comment; the others change
// the printed text under -std=c99 and are warned about (so rejected under -Werror) in the
// GNU modes.
TEST(LiteralTexts, TrigraphsArePrintedAsWritten) {
  const std::string awd = trigraph_awd();
  awtest::TempDir show_dir;
  show_dir.write("prog.awd", awd);
  RunResult shown = awtest::run_tool({"-i", "prog.awd", "--show-detailed-help"}, "", show_dir.path());
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The showing options print the texts as they are, without the escapes.
  for (const std::string &text : {std::string("Purpose: ") + kTrigraphs, std::string("Name: ") + kTrigraphs,
                                  std::string("Details: ") + kTrigraphs, std::string(qq("Really@! end@/")),
                                  std::string(qq("Section @!:")), std::string(qq("Group: g@!")),
                                  std::string(qq("possible values=\"a@=\", \"b@'\"")), std::string(qq("T@>"))})
    EXPECT_NE(shown.out.find(text), std::string::npos) << text << "\n" << shown.out;
  EXPECT_EQ(shown.out.find("?\\?"), std::string::npos) << shown.out;

  for (const std::string &cc : awtest::c_compilers()) {
    for (const char *mode : {"-std=c99", "-std=gnu99"}) {
      GeneratedProgram prog;
      ASSERT_EQ(prog.build(awd, {}, kMain, cc, {mode}), "") << cc << " " << mode;
      // The program prints the version text after its version line, the tool does not.
      const std::string version = qq("pkg@= 1.0@(\n\nText: @?= @@/ ") + kTrigraphs + "\n";
      RunResult help = prog.run({"--detailed-help"});
      EXPECT_EQ(help.status, 0) << cc << " " << mode;
      EXPECT_EQ(help.out, version + shown.out.substr(shown.out.find('\n') + 1)) << cc << " " << mode;
      EXPECT_EQ(prog.run({"--version"}).out, version) << cc << " " << mode;
      EXPECT_EQ(prog.run({}).err, qq("./prog: 0 options of group g@! were given. One is required.\n"))
          << cc << " " << mode;
    }
  }
}

// Texts of the tool's own options that go into the generated C.
TEST(LiteralTexts, CommandLineTextsCompileOrAreRefused) {
  const std::string awd = "package \"p\"\nversion \"1\"\noption \"req\" r \"Required\" int required\n";
  const std::string big(100000, 'x');
  struct Case {
    std::string option;  // without its value
    std::string value;
    std::string err;      // empty: generated, compiled and run
    std::string printed;  // in the output of --help and --version
  } cases[] = {
      {"--set-package=", "a\"b", "", "a\"b 1\n"},
      {"--set-package=", "a\\tb\\", "", "a\tb\\ 1\n"},
      {"--set-package=", "a\nb", "", "a\nb 1\n"},
      {"--set-package=", "", "", " 1\n\nUsage:  [OPTIONS]..."},
      {"--set-package=", big, "", big + " 1\n"},
      {"--set-version=", "1\"2", "", "p 1\"2\n"},
      {"--set-version=", "1\\tb\\", "", "p 1\tb\\\n"},
      {"--set-version=", "1\n2", "", "p 1\n2\n"},
      {"--set-version=", "", "", "p \n"},
      {"--set-version=", big, "", "p " + big + "\n"},
      {"--unamed-opts=", "F\"S", "", "[F\"S]..."},
      {"--unamed-opts=", "F\\tS\\", "", "[F\tS\\]..."},
      {"--unamed-opts=", "F\nS", "", "[F\n"},
      {"--unamed-opts=", "", "", "[]..."},
      {"--unamed-opts=", big, "", "[" + big + "]..."},
      {"--show-required=", "(\"must\")", "", "Required (\"must\")"},
      {"--show-required=", "\\tmust\\", "", "Required \tmust\\"},
      {"--show-required=", "must\nbe", "", "Required must\n"},
      {"--show-required=", "", "", "Required\n"},
      {"--show-required=", big, "", big},
      {"--file-name=", "a\"b", "argwright: the value of --file-name may not hold a double quote\n", ""},
      {"--file-name=", "a\\b", "", ""},
      {"--file-name=", "a\nb", "argwright: the value of --file-name may not hold a line break\n", ""},
      {"--file-name=", "", "argwright: the value of --file-name may not be empty\n", ""},
      {"--file-name=", "sub/", "argwright: the value of --file-name may not be empty\n", ""},
      {"--file-name=", qq("a@=b"), "argwright: the value of --file-name may not hold a trigraph\n", ""},
      {"--file-name=", big, "Error creating " + big + ".h\n", ""},
      {"--header-extension=", "h\"", "argwright: the value of --header-extension may not hold a double quote\n",
       ""},
      {"--header-extension=", "h\\x", "", ""},
      {"--header-extension=", "h\r", "argwright: the value of --header-extension may not hold a line break\n", ""},
      {"--header-extension=", "", "", ""},
      {"--header-extension=", big, "Error creating cmdline." + big + "\n", ""},
  };
  for (const Case &c : cases) {
    const std::string what = c.option + c.value.substr(0, 20);
    GeneratedProgram prog;
    std::string file_name = "cmdline";
    if (c.option == "--file-name=") file_name = c.value;
    prog.source_file = file_name + ".c";
    std::string header = "cmdline.h";
    if (c.option == "--file-name=") header = c.value + ".h";
    if (c.option == "--header-extension=") header = "cmdline." + c.value;
    const std::string built =
        prog.build(awd, {c.option + c.value}, main_including(header), "gcc", {"-Wno-overlength-strings"});
    if (!c.err.empty()) {
      EXPECT_EQ(prog.tool_result().status, 1) << what;
      EXPECT_EQ(prog.tool_result().err, c.err) << what;
      EXPECT_EQ(awtest::run({"ls", "-A", prog.dir().path()}).out, "main.c\nprog.awd\n") << what;
      continue;
    }
    ASSERT_EQ(built, "") << what;
    if (c.printed.empty()) continue;
    RunResult version = prog.run({"--version"});
    RunResult help = prog.run({"--help"});
    EXPECT_EQ(help.status, 0) << what;
    EXPECT_NE((version.out + help.out).find(c.printed), std::string::npos) << what << "\n"
                                                                           << help.out.substr(0, 300);
  }
  // The showing options print the texts as given.
  awtest::TempDir dir;
  dir.write("prog.awd", awd);
  RunResult shown = awtest::run_tool(
      {"-i", "prog.awd", "--set-package=a\"b\\", "--set-version=1\"", "--show-version"}, "", dir.path());
  EXPECT_EQ(shown.out, "a\"b\\ 1\"\n");
  shown = awtest::run_tool({"-i", "prog.awd", "--set-package=a\"b", "--unamed-opts=F\"S", "--show-help"}, "",
                           dir.path());
  EXPECT_EQ(shown.out.substr(0, shown.out.find("\n  -h")), "a\"b 1\n\nUsage: a\"b [OPTIONS]... [F\"S]...\n");
}

}  // namespace
