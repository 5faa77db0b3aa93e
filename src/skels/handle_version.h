// The case of the version option in the parse: print the version and end the program.
#ifndef ARGWRIGHT_SKELS_HANDLE_VERSION_H
#define ARGWRIGHT_SKELS_HANDLE_VERSION_H

#include <ostream>
#include <string>

#include "gen_class.h"

class handle_version_gen_class : public gen_class {
 public:
  std::string parser_name;

  void generate_handle_version(std::ostream &out, unsigned indent);
};

#endif
