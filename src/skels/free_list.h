// Freeing the temporary list of one multiple option.
#ifndef ARGWRIGHT_SKELS_FREE_LIST_H
#define ARGWRIGHT_SKELS_FREE_LIST_H

#include <ostream>
#include <string>

#include "gen_class.h"

class free_list_gen_class : public gen_class {
 public:
  std::string list_name;
  bool string_list = false;

  void generate_free_list(std::ostream &out, unsigned indent);
};

#endif
