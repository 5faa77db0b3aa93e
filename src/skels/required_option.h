// The check of one required or bounded multiple option.
#ifndef ARGWRIGHT_SKELS_REQUIRED_OPTION_H
#define ARGWRIGHT_SKELS_REQUIRED_OPTION_H

#include <ostream>
#include <string>

#include "gen_class.h"

class required_option_gen_class : public gen_class {
 public:
  std::string mode_condition, option_descr, option_var_name, package_var_name;
  bool checkrange = false;

  void generate_required_option(std::ostream &out, unsigned indent);
};

#endif
