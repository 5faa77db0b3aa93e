// The front end: the tool's settings from its command line with the args statement applied
// over them, and the loading of a description that both programs share.
#include "front_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cmdline.h"
#include "tool_shared.h"
#include "support.h"

namespace {

// The settings of a command line (words after the program name) and a description, loaded;
// err gets the messages.
struct Loaded {
  bool ok = false;
  ToolSettings settings;
  std::string err;
};

// Runs the order the args statement needs: the command line is parsed and its values put into the
// settings first, then load_description changes those settings while it reads the description.
Loaded load(std::vector<std::string> words, const std::string &awd) {
  awtest::TempDir dir;
  dir.write("in.awd", awd);
  words.insert(words.begin(), "argwright");
  std::vector<char *> argv;
  // argv points into the strings of words, so words must not grow or shrink from here on. The
  // count passed below is words.size(), which includes the program name but not the closing null
  // pointer.
  for (std::string &word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  argwright_args_info info{};
  Loaded out;
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot stand
  // in a function that returns Loaded.
  EXPECT_EQ(cmdline_parser(static_cast<int>(words.size()), argv.data(), &info), 0);
  apply_tool_options(info, out.settings);
  // The settings are still read after info is freed, so they must not depend on its memory.
  cmdline_parser_free(&info);
  Registry model;
  ReaderState reader;
  const std::string path = dir.file("in.awd");
  // The capture starts after the command line is parsed, so err holds what loading the description
  // printed.
  testing::internal::CaptureStderr();
  out.ok = load_description({"argwright", path.c_str()}, out.settings, reader, model);
  out.err = testing::internal::GetCapturedStderr();
  return out;
}

TEST(FrontEnd, ArgsStatementAppliesOverTheCommandLine) {
  struct Case {
    const char *what;
    std::vector<std::string> words;
    const char *args;
    std::function<void(const ToolSettings &)> check;
  } cases[] = {
      {"a left-out argument keeps the command line's", {"--unamed-opts=ITEMS", "--show-required=REQ"},
       "--unamed-opts --show-required",
       [](const ToolSettings &s) {
         EXPECT_EQ(s.unnamed_options, "ITEMS");
         EXPECT_EQ(s.required_marker, "REQ");
       }},
      {"else it takes the default", {}, "--unamed-opts --show-required",
       [](const ToolSettings &s) {
         EXPECT_EQ(s.unnamed_options, "FILES");
         EXPECT_EQ(s.required_marker, "(mandatory)");
       }},
      {"a given argument replaces", {"--func-name=a", "-u"}, "--func-name=b --unamed-opts=X --no-help",
       [](const ToolSettings &s) {
         EXPECT_EQ(s.func_name, "b");
         EXPECT_EQ(s.unnamed_options, "X");
         EXPECT_TRUE(s.no_help);
       }},
      {"a flag given twice is back on", {"-g"}, "-g", [](const ToolSettings &s) { EXPECT_TRUE(s.gen_version); }},
      {"a flag given once is off", {"-g"}, "-C", [](const ToolSettings &s) {
         // Each -g flips a setting that starts on. Here the command line has turned it off and the
         // args statement does not name it, so it stays off; in the case above the second -g turns
         // it on again.
         EXPECT_FALSE(s.gen_version);
         EXPECT_TRUE(s.conf_parser);
       }},
      {"texts: the package as given, the help texts in the description's form",
       {"--set-package=a\"b", "--show-required=\"!\""}, "-l",
       [](const ToolSettings &s) {
         EXPECT_EQ(s.package, "a\"b");
         // The marker comes back with a backslash before each quote, while the package above keeps
         // its bare quote.
         EXPECT_EQ(s.required_marker, "\\\"!\\\"");
         EXPECT_TRUE(s.long_help);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded loaded = load(c.words, std::string("args \"") + c.args + "\"\noption \"o\" - \"d\" optional\n");
    ASSERT_TRUE(loaded.ok) << loaded.err;
    EXPECT_EQ(loaded.err, "");
    c.check(loaded.settings);
  }
}

// An option named help is the description's own only when help is off: on the command line,
// or in an args statement before it.
TEST(FrontEnd, LoadingRefusesWhatTheToolCannotTake) {
  struct Case {
    std::vector<std::string> words;
    std::string awd;
    const char *err;  // the first line; empty: accepted
  } cases[] = {
      {{}, "option \"help\" - \"mine\" optional\n",
       "in.awd:1: if you want to redefine --help, please use option --no-help"},
      {{"--no-help"}, "option \"help\" - \"mine\" optional\n", ""},
      {{}, "args \"--no-help\"\noption \"help\" - \"mine\" optional\n", ""},
      {{}, "option \"help\" - \"mine\" optional\nargs \"--no-help\"\n",
       "in.awd:1: if you want to redefine --help, please use option --no-help"},
      {{}, "args \"--no-such-option\"\n", "argwright: unrecognized option '--no-such-option'"},
      {{}, "option \"a\" - \"d\" dependon=\"b\"\n", "in.awd:1: option depends on undefined option"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.awd);
    const Loaded loaded = load(c.words, c.awd);
    const std::string first = loaded.err.substr(0, loaded.err.find('\n'));
    // An empty expected message means the description is accepted, so ok must be true exactly
    // then.
    EXPECT_EQ(loaded.ok, !*c.err);
    // Searching for an empty text succeeds in any string, so for accepted cases the check of ok
    // above is the one that decides.
    EXPECT_NE(first.find(c.err), std::string::npos) << loaded.err;
  }
  // A bad args statement gives two messages: the one about the option, checked as the first line
  // above, and a general one that must come last.
  const Loaded bad_args = load({}, "args \"--no-such-option\"\n");
  EXPECT_EQ(awtest::lines(bad_args.err).back(), "Error in the args specification of the input_file.\n");

  ToolSettings settings;
  Registry model;
  ReaderState reader;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(load_description({"argwright", "/no/such.awd"}, settings, reader, model));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error opening input file: /no/such.awd\n");
}

}  // namespace
