// End-to-end: how the two output files are written. A run either replaces both files with
// whole new ones or, failed or killed, leaves the old ones as they were.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

using awtest::run_tool;
using awtest::RunResult;

const std::string kAwd = "package \"p\"\nversion \"1\"\noption \"level\" l \"Level of detail\" int optional\n";

// A description whose source file is large (its purpose is long), so that writing it lasts.
std::string large_awd(size_t purpose_size) {
  std::string purpose;
  while (purpose.size() < purpose_size) purpose += "word ";
  return "package \"p\"\nversion \"1\"\npurpose \"" + purpose + "\"\noption \"level\" l \"Level\" int optional\n";
}

std::string listing(const std::string &dir) { return awtest::run({"ls", "-A", dir}).out; }

// The files of a directory whose names start with a dot: the tool's temporary files.
std::vector<std::string> hidden_files(const std::string &dir) {
  std::vector<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] == '.' && std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

// Runs program (a path) through the shell, after the given shell commands (ulimit, trap,
// umask), itself run by the command prefix (none: directly).
RunResult run_after(const std::vector<std::string> &prefix, const std::string &program,
                    const std::string &commands, const std::vector<std::string> &args, const std::string &cwd) {
  std::vector<std::string> argv = prefix;
  for (const std::string &word :
       {std::string("sh"), std::string("-c"), commands + "; exec \"$0\" \"$@\"", program})
    argv.push_back(word);
  argv.insert(argv.end(), args.begin(), args.end());
  return awtest::run(argv, "", cwd);
}

RunResult run_tool_after(const std::string &commands, const std::vector<std::string> &args,
                         const std::string &cwd) {
  return run_after({}, ARGWRIGHT_TOOL, commands, args, cwd);
}

class OldPair : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("cmdline.h", "old header\n");
    dir_.write("cmdline.c", "old source\n");
  }
  void expect_old_pair(const std::string &what) {
    EXPECT_EQ(dir_.read("cmdline.h"), "old header\n") << what;
    EXPECT_EQ(dir_.read("cmdline.c"), "old source\n") << what;
  }
  awtest::TempDir dir_;
};

TEST_F(OldPair, AFailedRunLeavesTheOldFiles) {
  dir_.write("prog.awd", kAwd);
  dir_.write("large.awd", large_awd(200000));
  struct Case {
    const char *what;
    std::string commands;
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {"source cannot be created",
       "true",
       {"-i", "prog.awd", "--src-output-dir=missing"},
       1,
       "Error creating missing/cmdline.c\n"},
      // The file-size limit stands in for a full disk: ignored, SIGXFSZ makes writes fail.
      {"full disk in the header", "trap '' XFSZ; ulimit -f 2", {"-i", "prog.awd"}, 1, "Error writing cmdline.h\n"},
      {"full disk in the source",
       "trap '' XFSZ; ulimit -f 100",
       {"-i", "large.awd"},
       1,
       "Error writing cmdline.c\n"},
      // Not ignored, SIGXFSZ kills the tool in the middle of the write.
      {"killed in the header", "ulimit -f 2", {"-i", "prog.awd"}, 128 + SIGXFSZ, ""},
      {"killed in the source", "ulimit -f 100", {"-i", "large.awd"}, 128 + SIGXFSZ, ""},
  };
  for (const Case &c : cases) {
    RunResult r = run_tool_after(c.commands, c.args, dir_.path());
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    expect_old_pair(c.what);
    EXPECT_EQ(hidden_files(dir_.path()), std::vector<std::string>{}) << c.what;
  }
  // The same runs with room to write replace both files.
  RunResult r = run_tool({"-i", "large.awd"}, "", dir_.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_GT(dir_.read("cmdline.c").size(), 200000u);
  EXPECT_NE(dir_.read("cmdline.h").find("#ifndef CMDLINE_H"), std::string::npos);
}

// A directory that takes no new file while its files stay writable: the outputs are
// overwritten where they are, and a failed or killed run puts their old content back. Root,
// whom permissions do not stop, runs the programs as nobody, who then owns the directory.
TEST_F(OldPair, AFailedRunInPlaceLeavesTheOldFiles) {
  dir_.write("prog.awd", kAwd);
  dir_.write("large.awd", large_awd(200000));
  std::vector<std::string> as_user;
  if (geteuid() == 0) {
    as_user = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    ASSERT_EQ(awtest::run({"chown", "-R", "65534:65534", dir_.path()}).status, 0);
  }
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  struct Case {
    const char *what;
    const char *program;
    std::string commands;
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {"full disk in the header",
       ARGWRIGHT_TOOL,
       "trap '' XFSZ; ulimit -f 2",
       {"-i", "prog.awd"},
       1,
       "Error writing cmdline.h\n"},
      // The header is whole by then, and written over the old one.
      {"full disk in the source",
       ARGWRIGHT_TOOL,
       "trap '' XFSZ; ulimit -f 100",
       {"-i", "large.awd"},
       1,
       "Error writing cmdline.c\n"},
      {"killed in the header", ARGWRIGHT_TOOL, "ulimit -f 2", {"-i", "prog.awd"}, 128 + SIGXFSZ, ""},
      {"killed in the source", ARGWRIGHT_TOOL, "ulimit -f 100", {"-i", "large.awd"}, 128 + SIGXFSZ, ""},
      {"full disk in a page",
       ARGWRIGHT_DOC_TOOL,
       "trap '' XFSZ; ulimit -f 2",
       {"-i", "large.awd", "-f", "man", "-o", "cmdline.h"},
       1,
       "Error writing cmdline.h\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_after(as_user, c.program, c.commands, c.args, dir_.path());
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    expect_old_pair(c.what);
  }
  RunResult r = run_after(as_user, ARGWRIGHT_TOOL, "true", {"-i", "large.awd"}, dir_.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_GT(dir_.read("cmdline.c").size(), 200000u);
  EXPECT_NE(dir_.read("cmdline.h").find("#ifndef CMDLINE_H"), std::string::npos);
  EXPECT_EQ(listing(dir_.path()), "cmdline.c\ncmdline.h\nlarge.awd\nprog.awd\n");
  chmod(dir_.path().c_str(), 0755);
}

// Runs the tool on awd_name in dir under ptrace and stops it as it enters its nth rename (1
// the first), where at_rename is called with its process id; the tool then runs on untraced.
// Gives how it ended in status.
enum class Stop { before_rename, never, no_ptrace };
Stop trace_to_rename(const std::string &dir, const std::string &awd_name, int nth,
                     const std::function<void(pid_t)> &at_rename, int &status) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    if (null < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
    raise(SIGSTOP);
    execl(ARGWRIGHT_TOOL, "argwright", "-i", awd_name.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  if (waitpid(pid, &status, 0) != pid) return Stop::never;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 126) return Stop::no_ptrace;
  if (!WIFSTOPPED(status)) return Stop::never;
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  bool stopped = false;
  for (int renames = 0;;) {
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr) != 0) break;
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) break;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
    __ptrace_syscall_info info{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void *>(sizeof info), &info) <= 0) break;
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
    const unsigned long long nr = info.entry.nr;
    if ((nr == SYS_renameat2 || nr == SYS_renameat
#ifdef SYS_rename
         || nr == SYS_rename
#endif
         ) &&
        ++renames == nth) {
      stopped = true;
      at_rename(pid);
      ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
      break;
    }
  }
  if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
    if (!stopped) kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return stopped ? Stop::before_rename : Stop::never;
}

// Stops the tool as it enters its first rename: both temporary files are whole by then and
// nothing is replaced yet. Looks at the files there, then kills the tool with SIGKILL, which
// leaves it no chance to clean up.
Stop kill_before_rename(const std::string &dir, const std::string &awd_name, const std::function<void()> &look) {
  int status;
  return trace_to_rename(
      dir, awd_name, 1,
      [&](pid_t pid) {
        look();
        kill(pid, SIGKILL);
      },
      status);
}

TEST_F(OldPair, AKilledRunLeavesTheOldFiles) {
  dir_.write("large.awd", large_awd(200000));
  bool whole = false;
  Stop stop = kill_before_rename(dir_.path(), "large.awd", [&] {
    expect_old_pair("before the rename");
    // Both new files are written whole beside the old ones.
    std::vector<std::string> temporary = hidden_files(dir_.path());
    EXPECT_EQ(temporary.size(), 2u);
    for (const std::string &name : temporary) whole = whole || dir_.read(name).size() > 200000;
  });
  if (stop == Stop::no_ptrace) GTEST_SKIP() << "this machine does not let a process be traced (ptrace)";
  ASSERT_EQ(stop, Stop::before_rename) << "the tool was never stopped before a rename";
  EXPECT_TRUE(whole) << "no temporary file holds the new source";
  expect_old_pair("killed");
  // The temporary files stay behind: nothing runs after SIGKILL.
  for (const std::string &name : hidden_files(dir_.path())) awtest::run({"rm", dir_.file(name)});
}

// A signal that comes as the files are renamed waits until both are: the pair left is the
// new one, and the tool then ends by the signal. Only SIGKILL can part the pair; the next run
// puts it together again.
TEST_F(OldPair, ASignalBetweenTheRenamesWaitsForBoth) {
  dir_.write("prog.awd", kAwd);
  awtest::TempDir clean;
  clean.write("prog.awd", kAwd);
  ASSERT_EQ(run_tool({"-i", "prog.awd"}, "", clean.path()).status, 0);
  const std::string header = clean.read("cmdline.h"), source = clean.read("cmdline.c");
  // SIGTERM is one the tool cleans up after, SIGUSR1 one it knows nothing of.
  for (int sig : {SIGTERM, SIGUSR1}) {
    SetUp();
    int status = 0;
    Stop stop = trace_to_rename(
        dir_.path(), "prog.awd", 1, [&](pid_t pid) { kill(pid, sig); }, status);
    if (stop == Stop::no_ptrace) GTEST_SKIP() << "this machine does not let a process be traced (ptrace)";
    ASSERT_EQ(stop, Stop::before_rename) << "the tool was never stopped before a rename";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig) << ": status " << status;
    EXPECT_EQ(dir_.read("cmdline.h"), header) << strsignal(sig);
    EXPECT_EQ(dir_.read("cmdline.c"), source) << strsignal(sig);
    EXPECT_EQ(hidden_files(dir_.path()), std::vector<std::string>{}) << strsignal(sig);
  }
  SetUp();
  int status = 0;
  ASSERT_EQ(trace_to_rename(
                dir_.path(), "prog.awd", 2, [](pid_t pid) { kill(pid, SIGKILL); }, status),
            Stop::before_rename);
  EXPECT_EQ(dir_.read("cmdline.h"), header);
  EXPECT_EQ(dir_.read("cmdline.c"), "old source\n");
  ASSERT_EQ(run_tool({"-i", "prog.awd"}, "", dir_.path()).status, 0);
  EXPECT_EQ(dir_.read("cmdline.h"), header);
  EXPECT_EQ(dir_.read("cmdline.c"), source);
  for (const std::string &name : hidden_files(dir_.path())) awtest::run({"rm", dir_.file(name)});
}

TEST(OutputFiles, NamesOfOneFileAreRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string setup;
    std::string err;
  } cases[] = {
      {{"-H", "c"}, "", "argwright: cmdline.c and cmdline.c are the same file\n"},
      {{"-c", "h"}, "", "argwright: cmdline.h and cmdline.h are the same file\n"},
      {{"-H", "x", "-c", "x", "--header-output-dir=.", "--src-output-dir=./"},
       "",
       "argwright: ./cmdline.x and .//cmdline.x are the same file\n"},
      {{"--header-output-dir=sub", "--src-output-dir=link", "-c", "h"},
       "mkdir sub && ln -s sub link",
       "argwright: sub/cmdline.h and link/cmdline.h are the same file\n"},
      {{},
       "echo old > cmdline.h && ln -s cmdline.h cmdline.c",
       "argwright: cmdline.h and cmdline.c are the same file\n"},
      {{},
       "echo old > cmdline.h && ln cmdline.h cmdline.c",
       "argwright: cmdline.h and cmdline.c are the same file\n"},
      // An output that is the description itself, under its own name or another.
      {{"-F", "prog", "-c", "awd"}, "", "argwright: the description and prog.awd are the same file\n"},
      {{"-F", "prog", "-H", "awd"}, "", "argwright: the description and prog.awd are the same file\n"},
      {{"-F", "copy", "-c", "awd"}, "ln prog.awd copy.awd", "argwright: the description and copy.awd are the same file\n"},
  };
  for (const Case &c : cases) {
    awtest::TempDir dir;
    dir.write("prog.awd", kAwd);
    if (!c.setup.empty()) awtest::run({"sh", "-c", c.setup}, "", dir.path());
    const std::string before = awtest::run({"sh", "-c", "ls -lAR; cat cmdline.h prog.awd 2>/dev/null"}, "", dir.path()).out;
    std::vector<std::string> args{"-i", "prog.awd"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = run_tool(args, "", dir.path());
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(awtest::run({"sh", "-c", "ls -lAR; cat cmdline.h prog.awd 2>/dev/null"}, "", dir.path()).out, before)
        << c.err;
  }
}

TEST(OutputFiles, LinksStayAndTheirTargetsAreReplaced) {
  awtest::TempDir dir;
  dir.write("prog.awd", kAwd);
  awtest::run({"sh", "-c",
               "mkdir real && echo old > real/h.h && ln -s real/h.h hlink && ln -s hlink cmdline.h && "
               "ln -s \"$PWD/real/c.c\" cmdline.c"},
              "", dir.path());
  RunResult r = run_tool({"-i", "prog.awd"}, "", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  struct stat info;
  for (const char *link : {"cmdline.h", "hlink", "cmdline.c"}) {
    ASSERT_EQ(lstat(dir.file(link).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
  }
  EXPECT_NE(dir.read("real/h.h").find("#ifndef CMDLINE_H"), std::string::npos);
  // The dangling link's target is created.
  EXPECT_NE(dir.read("real/c.c").find("#include \"cmdline.h\""), std::string::npos);
  EXPECT_EQ(listing(dir.path()), "cmdline.c\ncmdline.h\nhlink\nprog.awd\nreal\n");
  EXPECT_EQ(listing(dir.file("real")), "c.c\nh.h\n");
}

TEST(OutputFiles, ModesOfNewAndReplacedFiles) {
  awtest::TempDir dir;
  dir.write("prog.awd", kAwd);
  dir.write("cmdline.c", "old source\n");
  chmod(dir.file("cmdline.c").c_str(), 0604);
  RunResult r = run_tool_after("umask 027", {"-i", "prog.awd"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  struct stat info;
  ASSERT_EQ(stat(dir.file("cmdline.h").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);  // 0666 less the mask
  ASSERT_EQ(stat(dir.file("cmdline.c").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0604u);  // kept
  if (geteuid() != 0) {                    // permissions do not stop root
    // A read-only output is refused, as when outputs were overwritten.
    chmod(dir.file("cmdline.c").c_str(), 0444);
    dir.write("cmdline.h", "old header\n");
    r = run_tool({"-i", "prog.awd"}, "", dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error creating cmdline.c\n");
    EXPECT_EQ(dir.read("cmdline.h"), "old header\n");
    // Writable outputs in a directory that takes no new file are overwritten in place.
    chmod(dir.file("cmdline.c").c_str(), 0644);
    chmod(dir.path().c_str(), 0555);
    r = run_tool({"-i", "prog.awd"}, "", dir.path());
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(dir.read("cmdline.h").find("#ifndef CMDLINE_H"), std::string::npos);
  }
}

TEST(OutputFiles, AnUnchangedFileIsOnlyTouched) {
  awtest::TempDir dir;
  dir.write("prog.awd", kAwd);
  ASSERT_EQ(run_tool({"-i", "prog.awd"}, "", dir.path()).status, 0);
  struct stat before, after;
  ASSERT_EQ(awtest::run({"touch", "-d", "2000-01-01", dir.file("cmdline.h"), dir.file("cmdline.c")}).status, 0);
  ASSERT_EQ(stat(dir.file("cmdline.h").c_str(), &before), 0);
  ASSERT_EQ(run_tool({"-i", "prog.awd"}, "", dir.path()).status, 0);
  ASSERT_EQ(stat(dir.file("cmdline.h").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_GT(after.st_mtime, before.st_mtime);  // as a build tool expects of a run
  EXPECT_EQ(listing(dir.path()), "cmdline.c\ncmdline.h\nprog.awd\n");
  // A changed one is replaced.
  dir.write("prog.awd", kAwd + "option \"more\" m \"More\" optional\n");
  ASSERT_EQ(run_tool({"-i", "prog.awd"}, "", dir.path()).status, 0);
  ASSERT_EQ(stat(dir.file("cmdline.h").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_NE(dir.read("cmdline.h").find("more_given"), std::string::npos);
}

TEST(OutputFiles, ConcurrentRunsLeaveOnePair) {
  awtest::TempDir dir;
  // Large files, so that the writes of the two runs overlap.
  dir.write("a.awd", large_awd(1000000));
  std::string b = large_awd(1000000);
  b.replace(b.find("\"p\""), 3, "\"q\"");
  dir.write("b.awd", b);
  std::string expected[2][2];
  for (int i = 0; i < 2; ++i) {
    // As the runs below call it: the command line is recorded in the source.
    RunResult r = awtest::run({ARGWRIGHT_TOOL, "-i", i == 0 ? "a.awd" : "b.awd"}, "", dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    expected[i][0] = dir.read("cmdline.h");
    expected[i][1] = dir.read("cmdline.c");
  }
  for (int trial = 0; trial < 20; ++trial) {
    RunResult r = awtest::run(
        {"sh", "-c", "\"$0\" -i a.awd & a=$!; \"$0\" -i b.awd & b=$!; wait $a && wait $b", ARGWRIGHT_TOOL}, "",
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string header = dir.read("cmdline.h"), source = dir.read("cmdline.c");
    const bool a = header == expected[0][0] && source == expected[0][1];
    const bool b = header == expected[1][0] && source == expected[1][1];
    ASSERT_TRUE(a || b) << "trial " << trial << ": the files are not one run's pair";
  }
  EXPECT_EQ(hidden_files(dir.path()), std::vector<std::string>{});
}

}  // namespace
