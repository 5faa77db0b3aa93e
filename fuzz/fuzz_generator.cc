// Fuzz target of the whole tool: the input is a description, run through the tool's own entry
// exactly as `argwright -i FILE` runs it: reading, the tool-options statement, completing the
// model, and generating the header and the source (or printing the help that the generated
// program would print).
//
// A first line "#!" followed by letters picks tool options (a comment to the description
// reader, so every description is a valid input as it is):
//   C --conf-parser   S --string-parser   G --include-getopt   l --long-help
//   d --default-optional   u --unamed-opts   n --no-handle-help   N --no-handle-version
//   e --no-handle-error   s --strict-hidden   r --show-required   H --no-help
//   V --no-version   g --gen-version   h --show-help   f --show-full-help
//   D --show-detailed-help   v --show-version   x --suggestions   E --usage-status=2
//   R --response-files
//
// The tool writes only below a private scratch directory: while it runs, the write sandbox
// (sandbox.h, linked with the options of sandbox.cmake) refuses every other path to every way
// of creating, changing or removing a file, so a tool-options statement naming other
// directories or file names with ".." cannot write elsewhere.
//
// With ARGWRIGHT_FUZZ_CC set (a compiler command with its flags, e.g.
// "gcc -std=c99 -Wall -Wextra -pedantic -Werror"), every input that generates files also
// compiles the generated source with it, and a failing compile aborts: run the target on a
// sample of the corpus in that mode to check that accepted descriptions give valid C (see
// compile_sample.sh).
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "argwright.h"
#include "sandbox.h"

namespace {

std::string scratch;  // absolute, no trailing slash

void remove_outputs() {
  // Whatever names the description chose, the outputs are the only files in the directory
  // besides the input (an output name with a directory part fails to open).
  DIR *dir = opendir(scratch.c_str());
  if (!dir) std::abort();
  while (struct dirent *entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != ".." && name != "in.awd") std::remove((scratch + "/" + name).c_str());
  }
  closedir(dir);
}

std::vector<std::string> tool_options(const std::string &text) {
  static const struct {
    char letter;
    const char *option;
  } table[] = {{'C', "--conf-parser"},    {'S', "--string-parser"},      {'G', "--include-getopt"},
               {'l', "--long-help"},      {'d', "--default-optional"},   {'u', "--unamed-opts"},
               {'n', "--no-handle-help"}, {'N', "--no-handle-version"},  {'e', "--no-handle-error"},
               {'s', "--strict-hidden"},  {'r', "--show-required"},      {'H', "--no-help"},
               {'V', "--no-version"},     {'g', "--gen-version"},        {'h', "--show-help"},
               {'f', "--show-full-help"}, {'D', "--show-detailed-help"}, {'v', "--show-version"},
               {'R', "--response-files"},
               {'x', "--suggestions"},    {'E', "--usage-status=2"}};
  std::vector<std::string> options;
  if (text.compare(0, 2, "#!") != 0) return options;
  for (size_t i = 2; i < text.size() && text[i] != '\n'; ++i)
    for (const auto &entry : table)
      if (entry.letter == text[i]) {
        options.push_back(entry.option);
        break;
      }
  return options;
}

}  // namespace

static void remove_scratch() {
  remove_outputs();
  std::remove((scratch + "/in.awd").c_str());
  rmdir(scratch.c_str());
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  char templ[] = "/dev/shm/aw-fuzz-gen-XXXXXX";
  if (!mkdtemp(templ)) std::abort();
  scratch = templ;
  std::atexit(remove_scratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  std::string input = scratch + "/in.awd";
  {
    std::FILE *f = std::fopen(input.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) std::abort();
  }
  std::vector<std::string> args{"argwright", "-i", input, "--output-dir=" + scratch};
  for (const std::string &option : tool_options(text)) args.push_back(option);
  std::vector<char *> argv;
  for (std::string &arg : args) argv.push_back(&arg[0]);
  argv.push_back(nullptr);

  // Each run starts from an empty model and leaves nothing behind: inputs do not influence
  // each other, and LeakSanitizer sees every leak of the run itself.
  sandbox::enter(scratch);
  int status = argwright_main(static_cast<int>(args.size()), argv.data());
  sandbox::leave();
  if (status != 0 && status != 1) std::abort();

  const char *cc = std::getenv("ARGWRIGHT_FUZZ_CC");
  if (status == 0 && cc && *cc) {
    // Compile what was written (nothing, when a showing option printed the help), with the
    // names the description may have chosen.
    std::string cmd = "cd '" + scratch + "' && for f in $(ls | grep -v '^in.awd$'); do case $f in *.h) ;; *) " +
                      cc + " -DPACKAGE='\"p\"' -DVERSION='\"1\"' -I. -c -o /dev/null -x " +
                      (std::strstr(cc, "++") ? "c++" : "c") + " \"$f\" || exit 1;; esac; done";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "generated code does not compile\n");
      std::abort();
    }
  }

  remove_outputs();
  std::fflush(stdout);
  std::clearerr(stdout);
  return 0;
}
