// Freeing the arrays of one multiple option.
#ifndef ARGWRIGHT_SKELS_FREE_MULTIPLE_H
#define ARGWRIGHT_SKELS_FREE_MULTIPLE_H

#include <ostream>
#include <string>

#include "gen_class.h"

class free_multiple_gen_class : public gen_class {
 public:
  std::string structure, opt_var;
  bool has_string_type = false;

  void generate_free_multiple(std::ostream &out, unsigned indent);
};

#endif
