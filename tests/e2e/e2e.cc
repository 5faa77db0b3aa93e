// End-to-end helpers.
#include "e2e.h"

#include <sstream>

namespace awtest {

// Runs the built tools and turns a description into a running program for the tests.
// build_every_way takes its compilers from every_build, and for each one GeneratedProgram::build
// writes the sources into a temporary directory, runs the tool there through run_tool and compiles
// the result. GeneratedProgram::run then starts the executable that build left in that directory,
// so build must have succeeded first.
RunResult run_tool(const std::vector<std::string> &args, const std::string &input, const std::string &cwd) {
  // The tool sees itself as "argwright", so its messages read as they do for users.
  std::vector<std::string> argv{"argwright"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, input, cwd, ARGWRIGHT_TOOL);
}

RunResult run_doc(const std::vector<std::string> &args, const std::string &input, const std::string &cwd) {
  std::vector<std::string> argv{"argwright-doc"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, input, cwd, ARGWRIGHT_DOC_TOOL);
}

// Splits at whitespace, so one flag cannot hold a blank: "-g -O1" gives two flags, and a
// definition of blanks alone gives none.
std::vector<std::string> build_c_flags() {
  std::vector<std::string> flags;
  std::istringstream words(ARGWRIGHT_CC_FLAGS);
  std::string word;
  while (words >> word) flags.push_back(word);
  return flags;
}

std::vector<Build> every_build() {
  std::vector<Build> builds;
  for (const std::string &cc : c_compilers()) builds.push_back({cc, false});
  // front() needs at least one compiler to have been found.
  builds.push_back({c_compilers().front(), true});
  return builds;
}

std::string GeneratedProgram::build(const std::string &awd, const std::vector<std::string> &tool_args,
                                    const std::string &main_c, const std::string &compiler,
                                    const std::vector<std::string> &cflags, bool as_cxx) {
  dir_.write("prog.awd", awd);
  dir_.write("main.c", main_c);
  std::vector<std::string> args{"-i", "prog.awd"};
  args.insert(args.end(), tool_args.begin(), tool_args.end());
  tool_ = run_tool(args, "", dir_.path());
  if (tool_.status != 0) return "tool failed (" + std::to_string(tool_.status) + "): " + tool_.err;
  std::vector<std::string> flags = build_c_flags();
  // The compiler runs in dir_, so this lets main.c include the header generated there.
  flags.push_back("-I.");
  flags.insert(flags.end(), cflags.begin(), cflags.end());
  exe_ = dir_.file("prog");
  RunResult cc = compile(compiler, {source_file, "main.c"}, exe_, flags, dir_.path(), as_cxx);
  if (cc.status != 0) return "compile failed: " + cc.err + cc.out;
  // A compile that succeeds but prints to standard error still counts as failed, so generated code
  // has to compile without warnings.
  if (!cc.err.empty()) return "compiler warnings: " + cc.err;
  return "";
}

RunResult GeneratedProgram::run(const std::vector<std::string> &args, const std::string &input) const {
  // Run from its directory as ./prog, so messages start with "./prog: ".
  std::vector<std::string> argv{"./prog"};
  argv.insert(argv.end(), args.begin(), args.end());
  // Qualified, because inside the class the plain name run means this member.
  return awtest::run(argv, input, dir_.path());
}

std::vector<BuiltProgram> build_every_way(const std::string &awd, const std::vector<std::string> &tool_args,
                                          const std::string &main_c, std::string &failures) {
  std::vector<BuiltProgram> built;
  for (const Build &b : every_build())
    for (bool embedded : {false, true}) {
      std::vector<std::string> args = tool_args;
      if (embedded) args.push_back("--include-getopt");
      BuiltProgram p{b.compiler + (b.as_cxx ? " (C++)" : "") + (embedded ? " embedded getopt" : ""),
                     std::make_unique<GeneratedProgram>()};
      const std::string error = p.prog->build(awd, args, main_c, b.compiler, {}, b.as_cxx);
      // The program moves into the result only on success; otherwise p still owns its label for
      // the message and is dropped with its directory.
      if (error.empty())
        built.push_back(std::move(p));
      else
        failures += p.label + ": " + error + "\n";
    }
  return built;
}

}  // namespace awtest
