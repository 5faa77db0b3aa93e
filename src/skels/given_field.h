// The occurrence counter (and group flag) of one option in the structure.
#ifndef ARGWRIGHT_SKELS_GIVEN_FIELD_H
#define ARGWRIGHT_SKELS_GIVEN_FIELD_H

#include <ostream>
#include <string>

#include "gen_class.h"

class given_field_gen_class : public gen_class {
 public:
  std::string arg_name, long_opt;
  bool group = false;

  void generate_given_field(std::ostream &out, unsigned indent);
};

#endif
