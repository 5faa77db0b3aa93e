// The case of a help option in the parse: print the help and end the program.
#ifndef ARGWRIGHT_SKELS_HANDLE_HELP_H
#define ARGWRIGHT_SKELS_HANDLE_HELP_H

#include <ostream>
#include <string>

#include "gen_class.h"

class handle_help_gen_class : public gen_class {
 public:
  std::string parser_name;
  std::string comment;  // of the case label
  bool full_help = false;
  bool detailed_help = false;

  void generate_handle_help(std::ostream &out, unsigned indent);
};

#endif
