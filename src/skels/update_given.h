// Adding one multiple option's local count to the structure.
#ifndef ARGWRIGHT_SKELS_UPDATE_GIVEN_H
#define ARGWRIGHT_SKELS_UPDATE_GIVEN_H

#include <ostream>
#include <string>

#include "gen_class.h"

class update_given_gen_class : public gen_class {
 public:
  std::string option_var_name;

  void generate_update_given(std::ostream &out, unsigned indent);
};

#endif
