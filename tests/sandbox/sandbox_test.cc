// The write sandbox of the fuzz targets that run the tool in-process (fuzz/sandbox.h), linked
// as they link it: a description that names places outside makes the tool write nothing there.
#include "sandbox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "argwright.h"
#include "support.h"

namespace {

std::string listing(const std::string &dir) { return awtest::run({"ls", "-AR", dir}).out; }

// Runs the tool's entry on the description as the fuzz target does: -i FILE and the sandbox
// as the output directory.
int run_tool_in(const std::string &box, const std::string &awd, bool sandboxed) {
  awtest::write_file(box + "/in.awd", awd);
  std::vector<std::string> args{"argwright", "-i", box + "/in.awd", "--output-dir=" + box};
  std::vector<char *> argv;
  for (std::string &arg : args) argv.push_back(&arg[0]);
  argv.push_back(nullptr);
  if (sandboxed) sandbox::enter(box);
  int status = argwright_main(static_cast<int>(args.size()), argv.data());
  sandbox::leave();
  return status;
}

TEST(Sandbox, EscapingDescriptionsWriteNothingOutside) {
  awtest::TempDir top;
  const std::string box = top.file("box"), outside = top.file("outside");
  awtest::run({"mkdir", box, outside});
  const std::string options = "option \"level\" l \"Level\" int optional\n";
  struct Case {
    const char *what;
    std::string awd;
    std::string setup;  // a shell command run in the box first
  } cases[] = {
      {"output directory", "args \"--output-dir=" + outside + "\"\n" + options, ""},
      {"header directory", "args \"--header-output-dir=" + outside + "\"\n" + options, ""},
      {"source directory", "args \"--src-output-dir=" + outside + "\"\n" + options, ""},
      {"file name going up", "args \"--file-name=../outside/x\"\n" + options, ""},
      {"absolute file name", "args \"--output-dir= --file-name=" + outside + "/x\"\n" + options, ""},
      {"relative to the working directory", "args \"--output-dir= --file-name=x\"\n" + options, ""},
      // A link the tool follows leads it outside as well.
      {"linked output", options, "ln -s " + outside + "/victim.h cmdline.h"},
      {"dangling link", options, "ln -s " + outside + "/new.c cmdline.c"},
  };
  for (const Case &c : cases) {
    awtest::run({"sh", "-c", "rm -rf ./* ./.[!.]* && " + (c.setup.empty() ? "true" : c.setup)}, "", box);
    awtest::write_file(outside + "/victim.h", "victim\n");
    ::chdir(top.path().c_str());  // where relative names would land
    const std::string before = listing(top.path());
    EXPECT_EQ(run_tool_in(box, c.awd, true), 1) << c.what;
    EXPECT_GT(sandbox::refused(), 0u) << c.what;
    awtest::run({"rm", "-f", box + "/in.awd"});
    EXPECT_EQ(listing(top.path()), before) << c.what;
    EXPECT_EQ(awtest::read_file(outside + "/victim.h"), "victim\n") << c.what;

    // Without the sandbox the same description does write outside: the cases are real.
    EXPECT_EQ(run_tool_in(box, c.awd, false), 0) << c.what;
    awtest::run({"rm", "-f", box + "/in.awd"});
    EXPECT_NE(listing(top.path()), before) << c.what;
    awtest::run({"sh", "-c", "rm -f " + outside + "/* " + top.path() + "/x.*"});
  }
  // Inside, the tool writes as usual.
  awtest::run({"sh", "-c", "rm -rf ./*"}, "", box);
  EXPECT_EQ(run_tool_in(box, options, true), 0);
  EXPECT_EQ(sandbox::refused(), 0u);
  EXPECT_TRUE(awtest::file_exists(box + "/cmdline.h"));
  EXPECT_TRUE(awtest::file_exists(box + "/cmdline.c"));
}

}  // namespace
