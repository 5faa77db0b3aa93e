// End-to-end: the first runs of a newcomer. A description named without -i, a description
// typed at the terminal, a document written over its own description, and the quick start on
// a machine without GoogleTest.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "e2e.h"

namespace {

using awtest::RunResult;

const std::string awd = "package \"p\"\nversion \"1\"\noption \"a\" a \"an option\" optional\n";

// Both programs read a description the same way; their messages carry their own names.
struct Program {
  std::string name;
  std::string path;
  std::vector<std::string> args;  // what a run needs besides its input
  std::vector<std::string> outputs;
};
const Program programs[] = {
    {"argwright", ARGWRIGHT_TOOL, {}, {"cmdline.h", "cmdline.c"}},
    {"argwright-doc", ARGWRIGHT_DOC_TOOL, {"-f", "man", "-o", "p.1"}, {"p.1"}},
};

RunResult run_program(const Program &program, const std::vector<std::string> &args, const std::string &input,
                      const std::string &cwd) {
  std::vector<std::string> argv{program.name};
  argv.insert(argv.end(), program.args.begin(), program.args.end());
  argv.insert(argv.end(), args.begin(), args.end());
  return awtest::run(argv, input, cwd, program.path);
}

// A word on the command line that names a file, without -i, is the description given the
// wrong way: reading standard input instead would write the outputs of an empty description
// over the good ones (under make, where standard input is no terminal). The run is refused
// before anything is read. Every other stray word is only named, as build scripts rely on.
TEST(FirstContact, AFileNamedWithoutInputIsRefusedOtherWordsAreIgnored) {
  for (const Program &program : programs) {
    SCOPED_TRACE(program.name);
    const std::string refused = program.name +
                                ": unexpected argument 'prog.awd' (to read a description from it, give -i "
                                "prog.awd)\n";
    const std::string ignored = program.name + ": ignoring unexpected argument: ";
    struct Case {
      std::string what;
      std::vector<std::string> args;
      std::string input;  // on standard input
      std::string err;    // empty: the run succeeds and writes its outputs
    } cases[] = {
        {"an existing file", {"prog.awd"}, "", refused},
        {"an existing file after another word", {"cmdline", "prog.awd"}, awd, refused},
        {"an existing file, the description piped in", {"prog.awd"}, awd, refused},
        {"a missing file", {"cmdline"}, awd, ignored + "cmdline\n"},
        {"a directory", {"sub"}, awd, ignored + "sub\n"},
        {"an existing file besides -i", {"-i", "prog.awd", "prog.awd"}, "", ignored + "prog.awd\n"},
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(c.what);
      awtest::TempDir dir;
      dir.write("prog.awd", awd);
      awtest::run({"mkdir", dir.file("sub")});
      RunResult r = run_program(program, c.args, c.input, dir.path());
      const bool refusal = c.err == refused;
      EXPECT_EQ(r.status, refusal ? 1 : 0) << r.err;
      EXPECT_EQ(r.err, c.err);
      for (const std::string &output : program.outputs) EXPECT_EQ(awtest::file_exists(dir.file(output)), !refusal);
    }
    // In the args statement such a word is one of the tool's settings, ignored silently.
    awtest::TempDir dir;
    dir.write("prog.awd", awd);
    dir.write("args.awd", "args \"prog.awd --long-help\"\n" + awd);
    RunResult r = run_program(program, {"-i", "args.awd"}, "", dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
  }
}

// Runs program with args in the directory cwd, its standard input a pseudo-terminal on which
// typed is entered and then ended with Ctrl-D; only standard error is kept.
RunResult run_at_terminal(const Program &program, const std::vector<std::string> &args, const std::string &typed,
                          const awtest::TempDir &cwd) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) throw std::runtime_error("no pseudo-terminal");
  // Held open here too, so that what is typed waits in the terminal until the program reads.
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (terminal < 0) throw std::runtime_error("cannot open the pseudo-terminal");
  std::vector<std::string> argv{program.name};
  argv.insert(argv.end(), program.args.begin(), program.args.end());
  argv.insert(argv.end(), args.begin(), args.end());
  const std::string err_file = cwd.file("stderr");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_WRONLY);
    if (err < 0 || null < 0 || chdir(cwd.path().c_str()) != 0) _exit(127);
    dup2(terminal, 0);
    dup2(null, 1);
    dup2(err, 2);
    for (int fd : {master, terminal, err, null}) close(fd);
    std::vector<char *> words;
    for (std::string &word : argv) words.push_back(&word[0]);
    words.push_back(nullptr);
    execv(program.path.c_str(), words.data());
    _exit(127);
  }
  const std::string keys = typed + "\x04";
  if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
    throw std::runtime_error("cannot type on the pseudo-terminal");
  // A program that still waits for the end of its input after a minute will wait for ever.
  int status = 0;
  pid_t done = 0;
  for (int waited = 0; (done = waitpid(pid, &status, WNOHANG)) == 0 && waited < 6000; ++waited) usleep(10000);
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(terminal);
  close(master);
  RunResult result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.err = cwd.read("stderr");
  if (done == 0) result.err += "(still reading the terminal after Ctrl-D)\n";
  return result;
}

// A description read from the terminal is announced once, before the program waits there;
// from a file or a pipe nothing is said.
TEST(FirstContact, ReadingFromTheTerminalIsAnnounced) {
  for (const Program &program : programs) {
    SCOPED_TRACE(program.name);
    awtest::TempDir dir;
    RunResult r = run_at_terminal(program, {}, awd, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, program.name +
                         ": reading the description from the terminal (end it with Ctrl-D; give -i FILE to read a "
                         "file)\n");
    EXPECT_TRUE(awtest::file_exists(dir.file(program.outputs[0])));

    dir.write("prog.awd", awd);
    r = run_at_terminal(program, {"-i", "prog.awd"}, "", dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(run_program(program, {}, awd, dir.path()).err, "");
  }
}

// A document written over its description would replace it: refused, under any name of the
// file, like argwright refuses one file for its header and its source. A file that is no
// regular one may be both.
TEST(FirstContact, ADocumentIsNotWrittenOverItsDescription) {
  awtest::TempDir dir;
  dir.write("x.awd", awd);
  awtest::run({"ln", "-s", "x.awd", dir.file("link.awd")});
  awtest::run({"ln", dir.file("x.awd"), dir.file("hard.awd")});
  struct Case {
    std::string args, err;  // args as a shell gives them
  } cases[] = {
      {"-i x.awd -o x.awd", "argwright-doc: x.awd and x.awd are the same file\n"},
      {"-i link.awd -o ./x.awd", "argwright-doc: link.awd and ./x.awd are the same file\n"},
      {"-i x.awd -o hard.awd", "argwright-doc: x.awd and hard.awd are the same file\n"},
      {"-o x.awd < x.awd", "argwright-doc: standard input and x.awd are the same file\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = awtest::run({"sh", "-c", "exec \"$0\" -f man " + c.args, ARGWRIGHT_DOC_TOOL}, "", dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.read("x.awd"), awd);
  }
  RunResult r = awtest::run_doc({"-f", "man", "-i", "x.awd", "-o", "/dev/null"}, "", dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
}

// The quick start builds the tool and the examples, which need no GoogleTest: without it the
// configure leaves the tests out and says so in a line, and a test run fails on the one test
// that says why. Asked for, the tests need it.
TEST(FirstContact, WithoutGoogleTestTheTestsAreLeftOutUnlessRequired) {
  const std::string why =
      "GoogleTest was not found, so the tests are left out: install it (Debian: libgtest-dev) to run them";
  awtest::TempDir build;
  std::vector<std::string> configure{ARGWRIGHT_CMAKE_COMMAND, "-S", ARGWRIGHT_SOURCE_DIR, "-B", build.path(), "-G",
                                     ARGWRIGHT_CMAKE_GENERATOR, "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"};
  RunResult r = awtest::run(configure);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("-- " + why + "\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
  std::string ctest = ARGWRIGHT_CMAKE_COMMAND;
  ctest.replace(ctest.rfind("cmake"), 5, "ctest");
  RunResult tests = awtest::run({ctest, "--test-dir", build.path(), "--output-on-failure"});
  EXPECT_NE(tests.status, 0);
  EXPECT_NE(tests.out.find("GoogleTestMissing"), std::string::npos) << tests.out;
  EXPECT_NE(tests.out.find("GoogleTest was not found"), std::string::npos) << tests.out;

  awtest::TempDir required;
  configure[4] = required.path();
  configure.push_back("-DARGWRIGHT_TESTS=ON");
  r = awtest::run(configure);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("-DARGWRIGHT_TESTS=OFF"), std::string::npos) << r.err;
}

}  // namespace
