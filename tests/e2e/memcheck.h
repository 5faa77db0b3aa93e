// Running a generated program so that a leak or a bad access fails the run: under the
// sanitizers of the build (LeakSanitizer reports at exit), or else under valgrind.
#ifndef ARGWRIGHT_TESTS_E2E_MEMCHECK_H
#define ARGWRIGHT_TESTS_E2E_MEMCHECK_H

#include <string>
#include <vector>

#include "e2e.h"

namespace awtest {

// The status valgrind gives a run with memory errors or leaks.
constexpr int memcheck_error_status = 99;

inline bool built_with_sanitizers() { return std::string(ARGWRIGHT_CC_FLAGS).find("-fsanitize") != std::string::npos; }

inline bool have_valgrind() {
  static const bool found = run({"sh", "-c", "command -v valgrind"}).status == 0;
  return found;
}

// Runs the program as GeneratedProgram::run does, checked for leaks on every path
// (success, failure, early return). Without sanitizers or valgrind it is a plain run.
inline RunResult run_memchecked(const GeneratedProgram &prog, const std::vector<std::string> &args,
                                const std::string &input = "") {
  if (built_with_sanitizers() || !have_valgrind()) return prog.run(args, input);
  std::vector<std::string> argv{"valgrind",
                                "-q",
                                "--leak-check=full",
                                "--errors-for-leak-kinds=definite,indirect,possible",
                                "--error-exitcode=" + std::to_string(memcheck_error_status),
                                "--log-file=valgrind.log",
                                "./prog"};
  argv.insert(argv.end(), args.begin(), args.end());
  RunResult r = run(argv, input, prog.dir().path());
  if (r.status == memcheck_error_status) r.err += read_file(prog.dir().file("valgrind.log"));
  return r;
}

}  // namespace awtest

#endif
