// The embedded getopt_long implementation.
#ifndef ARGWRIGHT_SKELS_CUSTOM_GETOPT_GEN_H
#define ARGWRIGHT_SKELS_CUSTOM_GETOPT_GEN_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Gives the fixed getopt_long text the same calling form as the other templates, without any
// state.
class custom_getopt_gen_gen_class : public gen_class {
 public:
  void generate_custom_getopt_gen(std::ostream &out, unsigned indent);
};

#endif
