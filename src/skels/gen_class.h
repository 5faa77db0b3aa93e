// What every template class shares.
#ifndef ARGWRIGHT_SKELS_GEN_CLASS_H
#define ARGWRIGHT_SKELS_GEN_CLASS_H

#include <ostream>
#include <string>

class gen_class {
 public:
  // Writes a parameter value: every line after the first is indented by indent blanks.
  static void generate_string(const std::string &text, std::ostream &out, unsigned indent);
};

#endif
