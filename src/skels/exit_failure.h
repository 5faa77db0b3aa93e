// What an entry point does with a failure result.
#ifndef ARGWRIGHT_SKELS_EXIT_FAILURE_H
#define ARGWRIGHT_SKELS_EXIT_FAILURE_H

#include <ostream>
#include <string>

#include "gen_class.h"

class exit_failure_gen_class : public gen_class {
 public:
  std::string parser_name;
  bool handle_error = false;

  void generate_exit_failure(std::ostream &out, unsigned indent);
};

#endif
