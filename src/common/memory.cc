// Lack of memory anywhere in the tool.
#include "memory.h"

#include <unistd.h>

#include <cstdio>

#include "fileutils.h"

namespace {

// Nothing here may allocate; _exit leaves the buffered standard output unwritten, which is
// right for a run that failed.
void out_of_memory() {
  std::fputs("argwright: not enough memory\n", stderr);
  std::fflush(stderr);
  remove_unfinished_outputs();
  _exit(2);
}

}  // namespace

OutOfMemoryExit::OutOfMemoryExit() : previous_(std::set_new_handler(out_of_memory)) {}

OutOfMemoryExit::~OutOfMemoryExit() { std::set_new_handler(previous_); }
