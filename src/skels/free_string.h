// Freeing the strings of one single-occurrence option.
#ifndef ARGWRIGHT_SKELS_FREE_STRING_H
#define ARGWRIGHT_SKELS_FREE_STRING_H

#include <ostream>
#include <string>

#include "gen_class.h"

class free_string_gen_class : public gen_class {
 public:
  std::string structure, opt_var;
  bool has_string_type = false;

  void generate_free_string(std::ostream &out, unsigned indent);
};

#endif
