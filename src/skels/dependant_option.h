// The check of one dependency.
#ifndef ARGWRIGHT_SKELS_DEPENDANT_OPTION_H
#define ARGWRIGHT_SKELS_DEPENDANT_OPTION_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Holds the texts for one dependency; an option with two dependencies needs two renders, with the
// dep_ members changed between them.
class dependant_option_gen_class : public gen_class {
 public:
  std::string dep_option, dep_option_descr, option_descr, option_var_name, package_var_name;

  void generate_dependant_option(std::ostream &out, unsigned indent);
};

#endif
