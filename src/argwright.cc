// Entry, run sequence, registry operations and option checks.
#include "argwright.h"

#include <cstdio>

bool argwright_cmdline_no_help = false;
bool argwright_cmdline_no_version = false;

int argwright_main(int, char **) {
  std::fprintf(stderr, "argwright: not yet\n");
  return 1;
}
