// Writing one multiple option to a stream.
#ifndef ARGWRIGHT_SKELS_FILE_SAVE_MULTIPLE_H
#define ARGWRIGHT_SKELS_FILE_SAVE_MULTIPLE_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Holds the inputs for saving one repeatable option; has_arg starts as false, so options with an
// argument must set it.
class file_save_multiple_gen_class : public gen_class {
 public:
  std::string opt_name, opt_var, values;
  bool has_arg = false;

  void generate_file_save_multiple(std::ostream &out, unsigned indent);
};

#endif
