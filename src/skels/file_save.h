// Writing one single-occurrence option to a stream.
#ifndef ARGWRIGHT_SKELS_FILE_SAVE_H
#define ARGWRIGHT_SKELS_FILE_SAVE_H

#include <ostream>
#include <string>

#include "gen_class.h"

class file_save_gen_class : public gen_class {
 public:
  std::string opt_name, given, arg, values;

  void generate_file_save(std::ostream &out, unsigned indent);
};

#endif
