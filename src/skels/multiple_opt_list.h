// Declaring the temporary list of one multiple option.
#ifndef ARGWRIGHT_SKELS_MULTIPLE_OPT_LIST_H
#define ARGWRIGHT_SKELS_MULTIPLE_OPT_LIST_H

#include <ostream>
#include <string>

#include "gen_class.h"

class multiple_opt_list_gen_class : public gen_class {
 public:
  std::string arg_name;

  void generate_multiple_opt_list(std::ostream &out, unsigned indent);
};

#endif
