// Shared test support.
#include "support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace awtest {

namespace {

// Under ctest each skipped test leaves a line with its reason in a file of its own in the
// directory named by ARGWRIGHT_SKIP_DIR; the end of the run lists them (tests/skipped.cmake),
// since ctest shows a skip's message only with -V.
class SkipRecorder : public ::testing::EmptyTestEventListener {
 public:
  // Collects skip messages while a test runs and writes them out when it ends. One test can report
  // several parts, so the text builds up in reason_ until OnTestEnd uses it and resets it.
  explicit SkipRecorder(std::string dir) : dir_(std::move(dir)) {}

  void OnTestPartResult(const ::testing::TestPartResult &part) override {
    if (part.skipped()) reason_ += part.message();
  }

  void OnTestEnd(const ::testing::TestInfo &test) override {
    // Skipped() describes the whole test, so one that also failed leaves no file even if a part of
    // it was a skip.
    if (test.result()->Skipped()) {
      std::string name = std::string(test.test_suite_name()) + "." + test.name();
      std::string file = name;
      // Names of parameterized tests contain slashes, which would be taken as folders:
      // "P/Suite.Case/0" becomes the file "P_Suite.Case_0", while the line inside keeps the real
      // name.
      for (char &c : file)
        if (c == '/') c = '_';
      while (!reason_.empty() && (reason_.back() == '\n' || reason_.back() == ' ')) reason_.pop_back();
      std::filesystem::create_directories(dir_);
      write_file(dir_ + "/" + file, name + ": " + (reason_.empty() ? "no reason given" : reason_) + "\n");
    }
    // Cleared after each test, skipped or not, so that no text carries over into the next one.
    reason_.clear();
  }

 private:
  std::string dir_;
  std::string reason_;
};

// The initializer runs during static initialization, which puts the listener in place before the
// tests start. GoogleTest takes ownership of an appended listener, so nothing here deletes it.
[[maybe_unused]] const bool skip_recorder_installed = [] {
  const char *dir = std::getenv("ARGWRIGHT_SKIP_DIR");
  if (!dir || !*dir) return false;
  ::testing::UnitTest::GetInstance()->listeners().Append(new SkipRecorder(dir));
  return true;
}();

}  // namespace

// Forks a child, feeds it input and gathers its stdout and stderr separately until both reach end
// of file, then reaps it. The status is the exit code, or 128 plus the signal number: a child
// killed by SIGKILL (9) gives 137.
RunResult run(const std::vector<std::string> &argv, const std::string &input, const std::string &cwd,
              const std::string &exec_path) {
  RunResult result;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0)
    throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // The child's own copy of in_pipe[1] has to go, or it would never see end of file on its
    // stdin.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    // _exit skips the exit handlers and stdio buffers inherited from the test process, which would
    // otherwise run or be flushed twice.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
    std::vector<char *> args;
    for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    // Without exec_path, argv[0] is looked up on PATH; with it, argv[0] can differ from the binary
    // that runs. The chdir has already happened, so a relative exec_path is resolved from cwd.
    if (exec_path.empty()) execvp(args[0], args.data());
    else execv(exec_path.c_str(), args.data());
    // Reached only when exec failed, so a program that can't be started shows up as status 127.
    _exit(127);
  }
  // The parent must drop its write ends of the output pipes, or the reads below would never report
  // end of file.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  // A child may exit without reading its input. With the signal ignored, write returns an error,
  // which closes in_fd below, instead of killing the test process. The setting stays in force
  // after run returns.
  signal(SIGPIPE, SIG_IGN);
  size_t written = 0;
  int in_fd = in_pipe[1];
  // Closing at once gives the child an immediate end of file.
  if (input.empty()) {
    close(in_fd);
    in_fd = -1;
  }
  int out_fd = out_pipe[0], err_fd = err_pipe[0];
  while (out_fd >= 0 || err_fd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
    if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
    if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      // A hang-up sets revents too, so a closed output pipe gets as far as the read that returns
      // 0.
      if (!fds[i].revents) continue;
      int fd = fds[i].fd;
      if (fd == in_fd) {
        ssize_t w = write(in_fd, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        if (w < 0 || written == input.size()) {
          close(in_fd);
          in_fd = -1;
        }
        continue;
      }
      char buf[65536];
      ssize_t r = read(fd, buf, sizeof buf);
      if (r > 0) {
        (fd == out_fd ? result.out : result.err).append(buf, static_cast<size_t>(r));
      } else {
        close(fd);
        if (fd == out_fd) out_fd = -1; else err_fd = -1;
      }
    }
  }
  // Still open if the child closed both outputs before taking all its input.
  if (in_fd >= 0) close(in_fd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) result.status = 128 + WTERMSIG(status);
  return result;
}

// Puts text on one line: a newline becomes a backslash and an n. Backslashes already present are
// left alone, so the result can't always be turned back.
std::string breaks_as_escapes(const std::string &text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// Binary mode keeps line endings as they are on disk. An empty file gives an empty string; one
// that can't be opened throws.
std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string &path, const std::string &content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << content;
}

bool file_exists(const std::string &path) { return std::filesystem::exists(path); }

TempDir::TempDir() {
  const char *base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/argwright-test-XXXXXX";
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing, so a folder that can't be removed
  // doesn't end the run from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string &name, const std::string &content) const {
  write_file(file(name), content);
}

std::string TempDir::read(const std::string &name) const { return read_file(file(name)); }

// Probes once, on the first call, and keeps the list for the rest of the process. A compiler that
// isn't installed yields 127 from run and is left out, so the list can be empty.
const std::vector<std::string> &c_compilers() {
  static const std::vector<std::string> found = [] {
    std::vector<std::string> list;
    for (const char *cc : {"gcc", "clang"}) {
      RunResult r = run({cc, "--version"});
      if (r.status == 0) list.push_back(cc);
    }
    return list;
  }();
  return found;
}

std::vector<std::string> strict_c_flags() {
  return {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror"};
}

RunResult compile(const std::string &compiler, const std::vector<std::string> &sources,
                  const std::string &output, const std::vector<std::string> &extra_flags,
                  const std::string &cwd, bool as_cxx) {
  std::vector<std::string> argv;
  if (as_cxx) {
    // Only the exact name "clang" selects clang++; any other name gets g++.
    argv.push_back(compiler == "clang" ? "clang++" : "g++");
    // "-x c++" applies to the files after it, so it must come before the sources; it makes even .c
    // files compile as C++.
    argv.insert(argv.end(), {"-x", "c++", "-Wall", "-Wextra", "-pedantic", "-Werror"});
  } else {
    argv.push_back(compiler);
    for (const auto &f : strict_c_flags()) argv.push_back(f);
  }
  // Placed after the default flags so that a later option can override one: -std=c11 here wins
  // over -std=c99.
  for (const auto &f : extra_flags) argv.push_back(f);
  for (const auto &s : sources) argv.push_back(s);
  argv.push_back("-o");
  argv.push_back(output);
  return run(argv, "", cwd);
}

std::string corpus_dir() { return ARGWRIGHT_CORPUS_DIR; }

// An empty result means the folder is there; otherwise the text explains what is missing.
std::string corpus_missing() {
  if (std::filesystem::is_directory(corpus_dir())) return "";
  return "the real-world descriptions are missing: there is no folder " + corpus_dir() +
         " (../shared/corpus beside the source tree; configure with -DARGWRIGHT_CORPUS_DIR=<folder> "
         "to read them elsewhere)";
}

// An unset PATH is treated as empty and finds nothing. Empty entries are passed over.
bool on_path(const std::string &program) {
  const char *path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Each piece keeps its newline, so joining them restores the text: "a\n\nb" gives "a\n", "\n" and
// "b". A final newline adds no empty piece, and empty text gives no pieces.
std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, nl - start + 1));
    start = nl + 1;
  }
  return out;
}

}  // namespace awtest
