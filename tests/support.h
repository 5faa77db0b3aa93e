// Shared test support: temporary directories, running programs, compiling generated C.
#ifndef ARGWRIGHT_TESTS_SUPPORT_H
#define ARGWRIGHT_TESTS_SUPPORT_H

#include <string>
#include <vector>

// ARGWRIGHT_ASAN: this build has the address sanitizer, which reserves the address space
// itself, so tests under a limit of the address space cannot run in it.
#if defined(__SANITIZE_ADDRESS__)
#define ARGWRIGHT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARGWRIGHT_ASAN 1
#endif
#endif

namespace awtest {

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// Runs argv[0] (a path, or a name looked up in PATH) with the given arguments in directory
// cwd (empty: the current one), feeding input to its standard input.
// With exec_path, that file is run and argv[0] is only what the program sees as its name.
RunResult run(const std::vector<std::string> &argv, const std::string &input = "",
              const std::string &cwd = "", const std::string &exec_path = "");

std::string read_file(const std::string &path);
// A wrapped text as the content of a C literal: each line break the escape \n.
std::string breaks_as_escapes(const std::string &text);
void write_file(const std::string &path, const std::string &content);
bool file_exists(const std::string &path);

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }
  void write(const std::string &name, const std::string &content) const;
  std::string read(const std::string &name) const;

 private:
  std::string path_;
};

// The C compilers found on this machine among gcc and clang.
const std::vector<std::string> &c_compilers();

// The strict flags every generated file must pass.
std::vector<std::string> strict_c_flags();

// Compiles and links C sources into an executable; the result holds the compiler's output.
// With as_cxx the sources are compiled as C++ by the matching C++ compiler.
RunResult compile(const std::string &compiler, const std::vector<std::string> &sources,
                  const std::string &output, const std::vector<std::string> &extra_flags = {},
                  const std::string &cwd = "", bool as_cxx = false);

// The folder of the real-world option descriptions, which are kept beside the source tree.
std::string corpus_dir();
// Why a test of them is skipped: empty when the folder is there.
std::string corpus_missing();

// Whether a program of that name is found in PATH.
bool on_path(const std::string &program);

// Splits text into lines, each keeping its newline, for readable comparisons.
std::vector<std::string> lines(const std::string &text);

}  // namespace awtest

#endif
