// Lack of memory anywhere in a run of the tool: one line on standard error, status 2, and
// the outputs left as they were.
//
// Allocations fail on demand: operator new of this test binary counts the allocations and
// fails all of them from a chosen one on, as memory that has run out does. (The address
// sanitizer's own operator new aborts instead of calling the new-handler, so a memory limit
// alone would show nothing in a sanitizer build; counting forwards to it otherwise.)
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "argwright.h"
#include "doc_run.h"
#include "model.h"
#include "parser.h"
#include "support.h"

namespace {

// -1: allocations do not fail. Otherwise the number that still succeed.
std::atomic<long> allocations_left{-1};
std::atomic<long> allocations_made{0};

using NewFunction = void *(*)(std::size_t);

void *allocate(std::size_t size, NewFunction &real, const char *real_name) {
  allocations_made.fetch_add(1, std::memory_order_relaxed);
  for (;;) {
    long left = allocations_left.load(std::memory_order_relaxed);
    if (left != 0) {
      if (left > 0) allocations_left.store(left - 1, std::memory_order_relaxed);
      if (!real) real = reinterpret_cast<NewFunction>(dlsym(RTLD_NEXT, real_name));
      if (!real) std::abort();
      return real(size);
    }
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

#if __SIZEOF_SIZE_T__ == 8
const char kNew[] = "_Znwm", kNewArray[] = "_Znam";
#else
const char kNew[] = "_Znwj", kNewArray[] = "_Znaj";
#endif

}  // namespace

void *operator new(std::size_t size) {
  static NewFunction real = nullptr;
  return allocate(size, real, kNew);
}

void *operator new[](std::size_t size) {
  static NewFunction real = nullptr;
  return allocate(size, real, kNewArray);
}

namespace {

const char kAwd[] =
    "package \"p\"\nversion \"1\"\npurpose \"A program.\"\n"
    "option \"level\" l \"Level of detail\" int default=\"2\" optional\n"
    "option \"name\" n \"A name\" string values=\"a\",\"b\" optional\n"
    "option \"tag\" t \"Tags\" string multiple optional details=\"More.\"\n";

struct Outcome {
  int status = -1;  // exit status, or 128 + signal
  std::string err;
};

using Entry = int (*)(int, char **);

// Runs the tool's entry (or another program's, named name) in a child process with argv,
// allocations failing from number fail_from on (-1: never), and standard error caught.
Outcome run_in_child(const awtest::TempDir &dir, std::vector<std::string> args, long fail_from,
                     long *made = nullptr, Entry entry = argwright_main, const char *name = "argwright") {
  const std::string err_path = dir.file("stderr.txt");
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    std::FILE *err = std::freopen(err_path.c_str(), "w", stderr);
    if (!err || !std::freopen("/dev/null", "w", stdout) || chdir(dir.path().c_str()) != 0) _exit(120);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    args.insert(args.begin(), name);
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    allocations_made = 0;
    allocations_left = fail_from;
    int status = entry(static_cast<int>(args.size()), argv.data());
    allocations_left = -1;
    const long made_in_run = allocations_made;
    if (made) {
      // Handed back through the exit status would not do: it is too small.
      std::FILE *count = std::fopen(dir.file("count.txt").c_str(), "w");
      if (!count) _exit(121);
      std::fprintf(count, "%ld\n", made_in_run);
      std::fclose(count);
    }
    std::fflush(stdout);
    _exit(status);
  }
  Outcome outcome;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return outcome;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.err = awtest::read_file(err_path);
  if (made) *made = std::strtol(awtest::read_file(dir.file("count.txt")).c_str(), nullptr, 10);
  return outcome;
}

std::vector<std::string> names(const std::string &dir) {
  std::vector<std::string> list;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) list.push_back(entry.path().filename());
  std::sort(list.begin(), list.end());
  return list;
}

TEST(OutOfMemory, AnyFailedAllocationEndsTheRunAndTouchesNoOutput) {
  awtest::TempDir dir;
  dir.write("prog.awd", kAwd);
  awtest::run({"mkdir", dir.file("out")});
  const std::vector<std::string> args{"-i", "prog.awd", "--conf-parser", "--output-dir=out"};
  long total = 0;
  Outcome whole = run_in_child(dir, args, -1, &total);
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_GT(total, 100);
  const std::string new_header = dir.read("out/cmdline.h"), new_source = dir.read("out/cmdline.c");

  // Every allocation of the last part (the files being written) fails once, and a sample of
  // the others (reading, checking, generating).
  std::vector<long> points;
  const long tail = 400 < total ? total - 400 : 0;
  for (long i = 0; i < tail; i += tail / 150 + 1) points.push_back(i);
  for (long i = tail; i < total; ++i) points.push_back(i);
  for (long fail_from : points) {
    dir.write("out/cmdline.h", "old header\n");
    dir.write("out/cmdline.c", "old source\n");
    Outcome o = run_in_child(dir, args, fail_from);
    ASSERT_EQ(o.status, 2) << "allocation " << fail_from << " of " << total << ": " << o.err;
    ASSERT_TRUE(o.err == "argwright: not enough memory\n" ||
                o.err == "argwright: not enough memory to read the description\n")
        << "allocation " << fail_from << ": " << o.err;
    ASSERT_EQ(dir.read("out/cmdline.h"), "old header\n") << "allocation " << fail_from;
    ASSERT_EQ(dir.read("out/cmdline.c"), "old source\n") << "allocation " << fail_from;
    ASSERT_EQ(names(dir.file("out")), (std::vector<std::string>{"cmdline.c", "cmdline.h"}))
        << "allocation " << fail_from;
  }
  // With enough memory the same run writes the new files.
  Outcome o = run_in_child(dir, args, total);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(dir.read("out/cmdline.h"), new_header);
  EXPECT_EQ(dir.read("out/cmdline.c"), new_source);
}

// argwright-doc reads and completes the model as the tool does, and writes its one file the
// same way.
TEST(OutOfMemory, TheCompanionEndsItsRunAsTheToolDoes) {
  awtest::TempDir dir;
  dir.write("prog.awd", kAwd);
  awtest::run({"mkdir", dir.file("out")});
  const std::vector<std::string> args{"-i", "prog.awd", "-f", "zsh", "-o", "out/_p"};
  long total = 0;
  Outcome whole = run_in_child(dir, args, -1, &total, argwright_doc_main, "argwright-doc");
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string script = dir.read("out/_p");
  for (long fail_from = 0; fail_from < total; fail_from += total / 200 + 1) {
    dir.write("out/_p", "old\n");
    Outcome o = run_in_child(dir, args, fail_from, nullptr, argwright_doc_main, "argwright-doc");
    ASSERT_EQ(o.status, 2) << "allocation " << fail_from << " of " << total << ": " << o.err;
    ASSERT_TRUE(o.err == "argwright: not enough memory\n" ||
                o.err == "argwright: not enough memory to read the description\n")
        << "allocation " << fail_from << ": " << o.err;
    ASSERT_EQ(dir.read("out/_p"), "old\n") << "allocation " << fail_from;
    ASSERT_EQ(names(dir.file("out")), (std::vector<std::string>{"_p"})) << "allocation " << fail_from;
  }
  Outcome o = run_in_child(dir, args, total, nullptr, argwright_doc_main, "argwright-doc");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(dir.read("out/_p"), script);
}

// Left out of address-sanitizer builds, which reserve the address space themselves (the test
// above covers them).
#ifndef ARGWRIGHT_ASAN
// The same under a real limit of the address space, with a description that never ends.
TEST(OutOfMemory, EndlessDescriptionUnderAMemoryLimit) {
  awtest::TempDir dir;
  dir.write("cmdline.h", "old header\n");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[1]);
    if (dup2(fds[0], 0) < 0 || !std::freopen(dir.file("stderr.txt").c_str(), "w", stderr) ||
        chdir(dir.path().c_str()) != 0)
      _exit(120);
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (!statm || std::fscanf(statm, "%lu", &pages) != 1) _exit(121);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + (128ul << 20);
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(122);
    char arg0[] = "argwright";
    char *argv[] = {arg0, nullptr};
    _exit(argwright_main(1, argv));
  }
  close(fds[0]);
  std::signal(SIGPIPE, SIG_IGN);
  std::string chunk;
  while (chunk.size() < 65536) chunk += "# c\n";
  while (write(fds[1], chunk.data(), chunk.size()) > 0) {
  }
  close(fds[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(dir.read("stderr.txt"), "argwright: not enough memory\n");
  EXPECT_EQ(dir.read("cmdline.h"), "old header\n");
  EXPECT_FALSE(awtest::file_exists(dir.file("cmdline.c")));
}
#endif

}  // namespace
