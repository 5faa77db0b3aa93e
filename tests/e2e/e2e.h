// End-to-end helpers: run the built tool, compile what it writes, run the program.
#ifndef ARGWRIGHT_TESTS_E2E_H
#define ARGWRIGHT_TESTS_E2E_H

#include <memory>
#include <string>
#include <vector>

#include "support.h"

namespace awtest {

// Runs the built tool with the arguments in directory cwd, feeding input on stdin.
RunResult run_tool(const std::vector<std::string> &args, const std::string &input = "",
                   const std::string &cwd = "");

// Runs the built argwright-doc likewise.
RunResult run_doc(const std::vector<std::string> &args, const std::string &input = "", const std::string &cwd = "");

// Flags for compiling generated code in this build (the sanitizer flags when the suite is
// built with sanitizers).
std::vector<std::string> build_c_flags();

// A compiler, and whether it compiles the generated code as C++.
struct Build {
  std::string compiler;
  bool as_cxx;
};
// Every C compiler found, then the first one again compiling as C++.
std::vector<Build> every_build();

// A program built from a description: the description is written to prog.awd in a fresh
// temporary directory, the tool is run there on it (with -i prog.awd and the extra tool
// arguments), and the generated source is compiled together with main_c into an
// executable. Build once per compiler and reuse it for every run.
class GeneratedProgram {
 public:
  GeneratedProgram() = default;
  // Returns an empty string on success, otherwise what went wrong (the tool's or the
  // compiler's output). compiler is "gcc" or "clang"; as_cxx compiles everything as C++.
  std::string build(const std::string &awd, const std::vector<std::string> &tool_args, const std::string &main_c,
                    const std::string &compiler = "gcc", const std::vector<std::string> &cflags = {},
                    bool as_cxx = false);
  // Runs the built program in its directory as ./prog with the arguments.
  RunResult run(const std::vector<std::string> &args, const std::string &input = "") const;

  const TempDir &dir() const { return dir_; }
  const RunResult &tool_result() const { return tool_; }
  std::string source_file = "cmdline.c";  // as the tool names it by default

 private:
  TempDir dir_;
  RunResult tool_;
  std::string exe_;
};

// A program built by one compiler (or as C++) with one getopt_long, and its name in messages.
struct BuiltProgram {
  std::string label;
  std::unique_ptr<GeneratedProgram> prog;
};

// The description built by every build and, with each, with the C library's getopt_long and
// with the embedded one (--include-getopt added to tool_args). A build that fails is left
// out, its label and what went wrong added to failures.
std::vector<BuiltProgram> build_every_way(const std::string &awd, const std::vector<std::string> &tool_args,
                                          const std::string &main_c, std::string &failures);

}  // namespace awtest

#endif
