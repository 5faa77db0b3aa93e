// The check of one group.
#ifndef ARGWRIGHT_SKELS_GROUP_OPTION_H
#define ARGWRIGHT_SKELS_GROUP_OPTION_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Holds the texts for one group's check; number_required is a string, so a count must be converted
// first.
class group_option_gen_class : public gen_class {
 public:
  std::string comparison_rule, group_name, group_var_name, number_required, package_var_name;

  void generate_group_option(std::ostream &out, unsigned indent);
};

#endif
