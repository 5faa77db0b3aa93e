// One group or mode counter field.
#ifndef ARGWRIGHT_SKELS_GROUP_COUNTER_H
#define ARGWRIGHT_SKELS_GROUP_COUNTER_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Describes one counter field; counter_kind is free text, which lets one template serve both
// groups and modes.
class group_counter_gen_class : public gen_class {
 public:
  std::string name, counter_kind;

  void generate_group_counter(std::ostream &out, unsigned indent);
};

#endif
