// Resetting the occurrence counter (and group flag) of one option.
#ifndef ARGWRIGHT_SKELS_CLEAR_GIVEN_H
#define ARGWRIGHT_SKELS_CLEAR_GIVEN_H

#include <ostream>
#include <string>

#include "gen_class.h"

class clear_given_gen_class : public gen_class {
 public:
  std::string arg_struct, var_arg;
  bool group = false;

  void generate_clear_given(std::ostream &out, unsigned indent);
};

#endif
