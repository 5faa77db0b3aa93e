// The help pointer and bounds initialisation of one option.
#ifndef ARGWRIGHT_SKELS_INIT_ARGS_INFO_H
#define ARGWRIGHT_SKELS_INIT_ARGS_INFO_H

#include <ostream>
#include <string>

#include "gen_class.h"

class init_args_info_gen_class : public gen_class {
 public:
  std::string help_strings, num, var_arg, min, max;
  bool multiple = false;

  void generate_init_args_info(std::ostream &out, unsigned indent);
};

#endif
