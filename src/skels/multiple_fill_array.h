// Moving one multiple option's list into its arrays.
#ifndef ARGWRIGHT_SKELS_MULTIPLE_FILL_ARRAY_H
#define ARGWRIGHT_SKELS_MULTIPLE_FILL_ARRAY_H

#include <ostream>
#include <string>

#include "gen_class.h"

class multiple_fill_array_gen_class : public gen_class {
 public:
  std::string option_var_name, arg_type, type, default_value;
  bool has_default = false;

  void generate_multiple_fill_array(std::ostream &out, unsigned indent);
};

#endif
