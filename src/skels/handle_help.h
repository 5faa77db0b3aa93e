// The handling of the help options.
#ifndef ARGWRIGHT_SKELS_HANDLE_HELP_H
#define ARGWRIGHT_SKELS_HANDLE_HELP_H

#include <ostream>
#include <string>

#include "gen_class.h"

class handle_help_gen_class : public gen_class {
 public:
  std::string parser_name;
  bool full_help = false;
  bool detailed_help = false;
  bool short_opt = false;

  void generate_handle_help(std::ostream &out, unsigned indent);
};

#endif
