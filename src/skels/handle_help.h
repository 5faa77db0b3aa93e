// The handling of the help options.
#ifndef ARGWRIGHT_SKELS_HANDLE_HELP_H
#define ARGWRIGHT_SKELS_HANDLE_HELP_H

#include <ostream>
#include <string>

#include "gen_class.h"

class handle_help_gen_class : public gen_class {
 public:
  std::string parser_name;
  std::string long_option;  // help, full-help or detailed-help
  std::string letter;       // the short letter, when short_opt
  std::string comment;      // of the case label
  bool full_help = false;
  bool detailed_help = false;
  bool short_opt = false;  // the option has a short letter: a case label of its own

  void generate_handle_help(std::ostream &out, unsigned indent);
};

#endif
