// Resetting the value and original-text fields of one option.
#ifndef ARGWRIGHT_SKELS_CLEAR_ARG_H
#define ARGWRIGHT_SKELS_CLEAR_ARG_H

#include <ostream>
#include <string>

#include "gen_class.h"

class clear_arg_gen_class : public gen_class {
 public:
  std::string name, suffix, value;
  bool has_arg = false;
  bool has_orig = false;

  void generate_clear_arg(std::ostream &out, unsigned indent);
};

#endif
