// Internal consistency checks: a state that a validated model cannot produce.
#ifndef ARGWRIGHT_BUG_H
#define ARGWRIGHT_BUG_H

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline const char *argwright_unit_name(const char *path) {
  const char *slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Prints the bug line with the source unit and line, then aborts.
#define ARGWRIGHT_BUG()                                                                                 \
  do {                                                                                                  \
    std::fprintf(stderr, "argwright: bug found in %s:%d!!\n", argwright_unit_name(__FILE__), __LINE__); \
    std::abort();                                                                                       \
  } while (0)

#endif
