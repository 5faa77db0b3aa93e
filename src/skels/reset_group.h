// The reset function of one group.
#ifndef ARGWRIGHT_SKELS_RESET_GROUP_H
#define ARGWRIGHT_SKELS_RESET_GROUP_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Holds the texts of one reset_group fragment, set by the caller before generate_reset_group
// renders them.
class reset_group_gen_class : public gen_class {
 public:
  std::string args_info, name, body;

  void generate_reset_group(std::ostream &out, unsigned indent);
};

#endif
