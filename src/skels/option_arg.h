// The value, original-text, bounds and help fields of one option in the structure.
#ifndef ARGWRIGHT_SKELS_OPTION_ARG_H
#define ARGWRIGHT_SKELS_OPTION_ARG_H

#include <ostream>
#include <string>

#include "gen_class.h"

class option_arg_gen_class : public gen_class {
 public:
  std::string name, type, orig_type, long_long_fallback_type, desc, default_value;
  bool is_flag = false;
  bool flag_default_on = false;
  bool has_arg = false;
  bool has_default = false;
  bool is_enum = false;
  bool is_long_long = false;
  bool multiple = false;

  void generate_option_arg(std::ostream &out, unsigned indent);
};

#endif
