// The handling of one option in the parser's switch.
#ifndef ARGWRIGHT_SKELS_GENERIC_OPTION_H
#define ARGWRIGHT_SKELS_GENERIC_OPTION_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Collects everything the template needs to know about one option, as finished texts and yes-or-no
// traits.
class generic_option_gen_class : public gen_class {
 public:
  std::string arg_type, group_list_reset, default_value, final_instructions, gen_else, group_var_name, long_option,
      option_comment, option_var_name, possible_values, short_option, structure;
  // With all five flags left false, the template is told of an option with no short form, group,
  // mode or type that is not multiple.
  bool has_short_option = false;
  bool multiple = false;
  bool option_has_group = false;
  bool option_has_mode = false;
  bool option_has_type = false;

  void generate_generic_option(std::ostream &out, unsigned indent);
};

#endif
