// The tool's entry run more than once in one process: every run starts from nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "argwright.h"
#include "support.h"

namespace {

// Runs the tool's entry point several times within one process and checks that nothing carries
// over between runs. Each argument list goes through run_tool, which turns it into the argc and
// argv of a C main. A description with groups, modes and tool options is generated first, then a
// plain one, then the first again, all into one temporary directory, so each result is read back
// before the next run overwrites it.
int run_tool(std::vector<std::string> args) {
  args.insert(args.begin(), "argwright");
  std::vector<char *> argv;
  for (std::string &arg : args) argv.push_back(&arg[0]);
  // argv ends with a null pointer, as for a C main; its entries point into args, which must not
  // change size any more.
  argv.push_back(nullptr);
  return argwright_main(static_cast<int>(args.size()), argv.data());
}

TEST(Run, EachRunStartsFromAnEmptyModelAndTheDefaultSettings) {
  awtest::TempDir dir;
  dir.write("rich.awd",
            "package \"rich\"\nversion \"1\"\nargs \"--conf-parser --func-name=rich_parser\"\n"
            "defgroup \"grp\" required\ngroupoption \"ga\" - \"a\" group=\"grp\"\ngroupoption \"gb\" - \"b\" "
            "group=\"grp\"\ndefmode \"m1\"\ndefmode \"m2\"\nmodeoption \"ma\" - \"a\" mode=\"m1\"\n"
            "modeoption \"mb\" - \"b\" mode=\"m2\"\noption \"secret\" s \"hidden\" optional hidden details=\"d\"\n"
            "text \"trailing\"\n");
  dir.write("plain.awd", "package \"plain\"\nversion \"2\"\noption \"one\" o \"the only one\" optional\n");
  const auto generate = [&](const std::string &awd) {
    EXPECT_EQ(run_tool({"-i", dir.file(awd), "--output-dir=" + dir.path()}), 0) << awd;
    return dir.read("cmdline.h") + dir.read("cmdline.c");
  };
  const std::string rich = generate("rich.awd");
  const std::string plain = generate("plain.awd");
  // Nothing of the first description, nor of its tool-options statement, is left.
  for (const char *name : {"rich", "grp", "m1", "secret", "full_help", "configfile"})
    EXPECT_EQ(plain.find(name), std::string::npos) << name;
  // The default function name is back after rich.awd had set its own with --func-name.
  EXPECT_NE(plain.find("cmdline_parser"), std::string::npos);
  EXPECT_EQ(generate("rich.awd"), rich);

  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run_tool({"-i", dir.file("plain.awd"), "--show-help"}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "plain 2\n\nUsage: plain [OPTIONS]...\n\n"
            "  -h, --help     Print help and exit\n"
            "  -V, --version  Print version and exit\n"
            "  -o, --one      the only one\n");
}

}  // namespace
