// End-to-end tests of the tool's own command line and of its run sequence.
#include <gtest/gtest.h>

#include "e2e.h"

namespace {

using awtest::RunResult;
using awtest::run_tool;

// Ends the standard error of each rejected command line below. Errors from an args statement or a
// missing input file are compared without it, so adding the hint to those paths would break their
// exact matches.
const std::string hint = "Run argwright --help to see the list of options.\n";

TEST(ToolCommandLine, HelpAndDetailedHelpEndWithTheMaintainerLine) {
  RunResult help = run_tool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // version macro has to be a string literal, because it is joined to its neighbours at compile
  // time.
  ASSERT_EQ(help.out.rfind("argwright " ARGWRIGHT_VERSION_STRING "\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("\nUsage: argwright [OPTIONS]...\n\n  -h, --help"), std::string::npos);
  EXPECT_NE(help.out.find("\n\nPlease refer to the info manual for further explanations.\n\nMaintained by "),
            std::string::npos);
  RunResult detailed = run_tool({"--detailed-help"});
  EXPECT_EQ(detailed.status, 0);
  // This line of detail is the probe that tells the two help texts apart: it must be in the
  // detailed one and absent from the plain one.
  const std::string details = "  if this option is not specified, the files are generated in the current\n";
  EXPECT_NE(detailed.out.find(details), std::string::npos);
  EXPECT_EQ(help.out.find(details), std::string::npos);
  // --help wins over --version; the parser stops at the first of them.
  EXPECT_EQ(run_tool({"--help", "--version"}).out, help.out);
}

TEST(ToolCommandLine, VersionIsFollowedByTheLegalNotice) {
  RunResult r = run_tool({"--version"});
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.out.rfind("argwright " ARGWRIGHT_VERSION_STRING "\n", 0), 0u);
  EXPECT_NE(r.out.find("Copyright"), std::string::npos);
  EXPECT_NE(r.out.find("NO WARRANTY"), std::string::npos);
}

TEST(ToolCommandLine, BadCommandLinesFailWithTheHint) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--no-such-option"}, "argwright: unrecognized option '--no-such-option'\n" + hint},
      {{"-g", "-g"}, "argwright: `--gen-version' (`-g') option given more than once\n" + hint},
      {{"--no-help", "--no-help"}, "argwright: `--no-help' option given more than once\n" + hint},
      {{"--func-name"}, "argwright: option '--func-name' requires an argument\n" + hint},
  };
  // Each case fails in the parser itself, so standard output must stay empty. A failure is
  // labelled with the first argument, so every case needs at least one.
  for (const Case &c : cases) {
    RunResult r = run_tool(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

// Build scripts pass stray words (a base name, say): each is named on standard error and the
// run goes on as without it; in the args statement they are ignored silently.
TEST(ToolCommandLine, StrayWordsSetNothing) {
  awtest::TempDir dir;
  dir.write("x.awd", "option \"a\" a \"x\" optional\n");
  awtest::run({"mkdir", dir.file("d")});
  // The word "d" is the value of --output-dir, so only "cmdline" and "more" are stray. One stands
  // before the options and one after them, which shows that a stray word does not end option
  // parsing.
  RunResult r = run_tool({"cmdline", "--conf-parser", "-i", "x.awd", "--output-dir", "d", "more"}, "", dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "argwright: ignoring unexpected argument: cmdline\nargwright: ignoring unexpected argument: more\n");
  EXPECT_EQ(r.out, "");
  // The configuration-file function is generated only if --conf-parser, which follows the first
  // stray word, still took effect.
  EXPECT_NE(dir.read("d/cmdline.c").find("cmdline_parser_configfile (const char *filename"), std::string::npos);
  EXPECT_FALSE(awtest::file_exists(dir.file("cmdline.c")));

  // The status is the one of the run without the word.
  r = run_tool({"cmdline", "-i", "missing.awd"}, "", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "argwright: ignoring unexpected argument: cmdline\nError opening input file: missing.awd\n");

  // Here the stray word is in the args statement, so standard error must be empty. The output goes
  // to cmdline.c in the directory itself, a file the check above found absent, so what is read
  // below comes from this run.
  dir.write("y.awd", "args \"cmdline --conf-parser\"\noption \"a\" a \"x\" optional\n");
  r = run_tool({"-i", "y.awd"}, "", dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(dir.read("cmdline.c").find("cmdline_parser_configfile (const char *filename"), std::string::npos);
}

TEST(ToolCommandLine, MissingInputFile) {
  RunResult r = run_tool({"-i", "/nonexistent/prog.awd"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error opening input file: /nonexistent/prog.awd\n");
}

// The description has no package or version, so only the options can supply them. The first case
// lacks both and gets the package message, which fixes the order of the two checks. In the last
// case --show-version wins over --show-help: only "p 2" is printed.
TEST(RunSequence, ShowingNeedsPackageAndVersion) {
  const std::string awd = "option \"a\" a \"an option\" optional\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"--show-version"}, 1, "", "package not defined; please specify it with --set-package\n"},
      {{"--show-full-help", "--set-package", "p"}, 1, "", "version not defined; please specify it with --set-version\n"},
      {{"--show-version", "--set-package", "p", "--set-version", "2"}, 0, "p 2\n", ""},
      {{"--show-version", "--show-help", "--set-package=p", "--set-version=2"}, 0, "p 2\n", ""},
  };
  for (const Case &c : cases) {
    RunResult r = run_tool(c.args, awd);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// Names, values and labels are written into C literals and tables as they stand.
TEST(RunSequence, LineBreaksInNamesAndValuesAreRefused) {
  // The doubled backslash in the C++ source puts a backslash and an "n" in the description, not a
  // real line break. The tool must therefore refuse the break that the escape stands for. The four
  // texts cover an option name, a default, one of the listed values and a type label.
  for (const char *awd : {"option \"a\\nb\" - \"x\" optional\n", "option \"a\" - \"x\" string default=\"1\\n2\" optional\n",
                          "option \"a\" - \"x\" values=\"ok\",\"a\\nb\" optional\n",
                          "option \"a\" - \"x\" string typestr=\"A\\nB\" optional\n"}) {
    RunResult r = run_tool({}, awd);
    EXPECT_EQ(r.status, 1) << awd;
    EXPECT_EQ(r.err, "argwright:1: a line break is not allowed in a name, a value or a type label\n") << awd;
  }
}

TEST(RunSequence, DescriptionErrorsNameTheToolOnStandardInput) {
  // A description read from standard input has no file name, so the tool's name takes its place
  // before the line number. With -i, as below, the file's name is used.
  RunResult r = run_tool({}, "option \"a\" a \"x\" int default=\"z\"\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "argwright:1: invalid default value\n"
            "argwright:1: hint: the default \"z\" is no int: write a whole number such as \"10\", \"-1\" or \"0x1F\"\n");

  awtest::TempDir dir;
  // Both lines are wrong, and both errors are expected from one run: the first must not stop the
  // check of the second. No source file may be left behind.
  dir.write("p.awd", "option \"a\" - \"x\" dependon=\"a\" optional\noption \"b\" - \"y\" dependon=\"c\"\n");
  r = run_tool({"-i", "p.awd"}, "", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "p.awd:1: option depends on itself\np.awd:2: option depends on undefined option\n");
  EXPECT_FALSE(awtest::file_exists(dir.file("cmdline.c")));
}

TEST(RunSequence, ArgsStatementOverridesTheCommandLine) {
  awtest::TempDir dir;
  dir.write("p.awd", "args \"--func-name=from_args -F gen\"\noption \"a\" a \"x\" optional\n");
  // The function name is given twice, once here and once in the args statement. That is no "given
  // more than once" error, because the args text is parsed separately, after the command line, and
  // its value replaces the earlier one.
  RunResult r = run_tool({"-i", "p.awd", "--func-name=from_cmdline"}, "", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  std::string header = dir.read("gen.h");
  EXPECT_NE(header.find("int from_args (int argc"), std::string::npos);
  // The command-line record quotes the command line and then the args text.
  EXPECT_NE(dir.read("gen.c").find(" -i p.awd --func-name=from_cmdline --func-name=from_args -F gen\n"),
            std::string::npos);

  // A text starting with a blank is one argument, not an option: nothing is set.
  dir.write("q.awd", "args \" --func-name=ignored\"\noption \"a\" a \"x\" optional\n");
  r = run_tool({"-i", "q.awd"}, "", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The blank-led text also leaves the output name unset, so the files are cmdline.* again and the
  // parser function keeps its default name.
  EXPECT_NE(dir.read("cmdline.h").find("int cmdline_parser (int argc"), std::string::npos);

  dir.write("r.awd", "args \"--bogus\"\noption \"a\" a \"x\" optional\n");
  r = run_tool({"-i", "r.awd"}, "", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "argwright: unrecognized option '--bogus'\nError in the args specification of the input_file.\n");
}

// An option named help or version is the description's own only when the automatic one is
// off: by --no-help or --no-version on the command line or as an option of an earlier args
// statement, as the run reads it (an abbreviation counts; the letters inside a value or a
// stray word do not).
TEST(RunSequence, OwnHelpAndVersionNeedTheOptionThatTurnsTheAutomaticOneOff) {
  const std::string help_refused = "argwright:2: if you want to redefine --help, please use option --no-help\n";
  const std::string version_refused =
      "argwright:2: if you want to redefine --version, please use option --no-version\n";
  struct Case {
    std::string args, option;
    std::vector<std::string> command_line;
    std::string err;  // empty: accepted
  } cases[] = {
      {"--no-help", "help", {}, ""},
      {"--no-he", "help", {}, ""},
      {"-u --no-version", "version", {}, ""},
      {"--conf-parser", "help", {"--no-help"}, ""},
      {"--set-package=x--no-help", "help", {}, help_refused},
      {"x--no-help", "help", {}, help_refused},
      {"--set-version=--no-version", "version", {}, version_refused},
      {"--no-version", "help", {}, help_refused},
      // A text that does not parse is the error, not the option it would allow.
      {"--bogus --no-help", "help", {},
       "argwright: unrecognized option '--bogus'\nError in the args specification of the input_file.\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("args \"" + c.args + "\" with " + c.option);
    const std::string awd = "args \"" + c.args + "\"\noption \"" + c.option + "\" - \"mine\" flag off\n";
    std::vector<std::string> args = c.command_line;
    // Asking for the help text lets an accepted case be checked from standard output, without
    // generated files. The package and version are supplied so that their absence cannot be the
    // error reported.
    args.insert(args.end(), {"--show-help", "--set-package=p", "--set-version=1"});
    RunResult r = run_tool(args, awd);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.err.empty() ? 0 : 1);
    if (!c.err.empty()) continue;
    // The description's option is the only one of its name.
    EXPECT_NE(r.out.find("--" + c.option + " "), std::string::npos) << r.out;
    // "Print help" or "Print version" is the wording of the automatic option, so finding it would
    // mean that both options are listed.
    EXPECT_EQ(r.out.find("Print " + c.option), std::string::npos) << r.out;
  }
}

TEST(RunSequence, GenVersionSwitchesTheBannerLine) {
  awtest::TempDir dir;
  dir.write("p.awd", "option \"a\" a \"x\" optional\n");
  ASSERT_EQ(run_tool({"-i", "p.awd"}, "", dir.path()).status, 0);
  EXPECT_NE(dir.read("cmdline.c").find("  File autogenerated by argwright version " ARGWRIGHT_VERSION_STRING "\n"),
            std::string::npos);
  ASSERT_EQ(run_tool({"-i", "p.awd", "-g"}, "", dir.path()).status, 0);
  // The blank right before the line break is part of the match: it proves that nothing follows the
  // tool's name.
  EXPECT_NE(dir.read("cmdline.c").find("  File autogenerated by argwright \n"), std::string::npos);
  // The args statement switches the flag once more.
  dir.write("q.awd", "args \"-g\"\noption \"a\" a \"x\" optional\n");
  // The flag is switched twice, once by -g here and once by the args statement, so the version is
  // back in the banner. Two -g on one command line are refused instead, as
  // BadCommandLinesFailWithTheHint shows.
  ASSERT_EQ(run_tool({"-i", "q.awd", "-g"}, "", dir.path()).status, 0);
  EXPECT_NE(dir.read("cmdline.c").find("by argwright version "), std::string::npos);
}

TEST(RunSequence, AutomaticOptionsAndTheirLetters) {
  awtest::TempDir dir;
  // Each option has a purpose: "host" claims the letter h, the hidden one brings in --full-help,
  // and the one with details brings in --detailed-help.
  dir.write("p.awd",
            "option \"host\" h \"host name\" string optional\n"
            "option \"secret\" - \"hidden one\" optional hidden\n"
            "option \"level\" - \"with details\" int optional details=\"more\"\n");
  ASSERT_EQ(run_tool({"-i", "p.awd"}, "", dir.path()).status, 0);
  std::string source = dir.read("cmdline.c");
  // The last field of a getopt_long entry is the value returned for the option. It is 0 for help
  // because -h now belongs to "host", while version keeps 'V'.
  size_t help = source.find("{ \"help\",\t0, NULL, 0 },");
  size_t detailed = source.find("{ \"detailed-help\",\t0, NULL, 0 },");
  size_t full = source.find("{ \"full-help\",\t0, NULL, 0 },");
  size_t version = source.find("{ \"version\",\t0, NULL, 'V' },");
  size_t host = source.find("{ \"host\",\t1, NULL, 'h' },");
  // A failed search gives npos, the largest size_t. If "host" were missing, the chain of
  // comparisons below could pass with "version" missing too, so the two ends are asserted first.
  // Any gap between them then breaks a comparison.
  ASSERT_NE(help, std::string::npos);
  ASSERT_NE(host, std::string::npos);
  EXPECT_LT(help, detailed);
  EXPECT_LT(detailed, full);
  EXPECT_LT(full, version);
  EXPECT_LT(version, host);

  // With --strict-hidden no full-help option is added.
  ASSERT_EQ(run_tool({"-i", "p.awd", "--strict-hidden"}, "", dir.path()).status, 0);
  EXPECT_EQ(dir.read("cmdline.c").find("\"full-help\""), std::string::npos);
}

TEST(RunSequence, NoOptionAtAll) {
  awtest::TempDir dir;
  // Both automatic options are turned off and the description holds only a comment, so no option
  // remains to generate a parser for.
  RunResult r = run_tool({"--no-help", "--no-version"}, "# nothing\n", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "argwright: none option given\n");
  EXPECT_FALSE(awtest::file_exists(dir.file("cmdline.h")));
}

TEST(RunSequence, OutputNamesAndDirectories) {
  awtest::TempDir dir;
  dir.write("p.awd", "option \"a\" a \"x\" optional\n");
  // The subdirectories are made beforehand because the tool does not create output directories, as
  // the last run of this test shows.
  awtest::run({"mkdir", "-p", dir.file("out/sub"), dir.file("inc/sub")});
  RunResult r = run_tool({"-i", "p.awd", "-F", "sub/my-cmd.line", "--output-dir=out", "--header-output-dir=inc",
                          "-c", "cc", "-H", "hh"},
                         "", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(awtest::file_exists(dir.file("out/sub/my-cmd.line.cc")));
  ASSERT_TRUE(awtest::file_exists(dir.file("inc/sub/my-cmd.line.hh")));
  // The include guard comes from the base name alone: "sub/" is dropped, "-" and "." become "_",
  // and the ending stays _H although the extension is "hh". The #include line keeps "sub/" but not
  // the header directory "inc", which the user's include path has to supply.
  EXPECT_NE(dir.read("inc/sub/my-cmd.line.hh").find("#ifndef MY_CMD_LINE_H"), std::string::npos);
  EXPECT_NE(dir.read("out/sub/my-cmd.line.cc").find("#include \"sub/my-cmd.line.hh\""), std::string::npos);

  r = run_tool({"-i", "p.awd", "--output-dir=missing"}, "", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error creating missing/cmdline.h\n");
}

TEST(RunSequence, AFullDiskIsAnError) {
  awtest::TempDir dir;
  dir.write("p.awd", "option \"a\" a \"x\" optional\n");
  // On Linux /dev/full can be opened, but writing to it fails for lack of space. Creating the
  // header through the link thus succeeds and the error comes later, possibly only when buffered
  // output is flushed or closed. Hence "Error writing" here and not "Error creating".
  awtest::run({"ln", "-s", "/dev/full", dir.file("cmdline.h")});
  RunResult r = run_tool({"-i", "p.awd"}, "", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error writing cmdline.h\n");
}

}  // namespace
