// One line of a help array, or one assignment that fills it.
#ifndef ARGWRIGHT_SKELS_PRINT_HELP_STRING_H
#define ARGWRIGHT_SKELS_PRINT_HELP_STRING_H

#include <ostream>
#include <string>

#include "gen_class.h"

class print_help_string_gen_class : public gen_class {
 public:
  std::string full_array, full_index, helpline, target_index, target;
  bool last = false;
  bool shared = false;
  bool own_line = false;  // an assignment of the help line itself rather than of a source entry

  void generate_print_help_string(std::ostream &out, unsigned indent);
};

#endif
