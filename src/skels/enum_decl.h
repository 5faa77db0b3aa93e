// The enumeration of one enum-kind option.
#ifndef ARGWRIGHT_SKELS_ENUM_DECL_H
#define ARGWRIGHT_SKELS_ENUM_DECL_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Carries the two texts of one enumeration; enum_values is a single string, so the caller joins
// the values beforehand.
class enum_decl_gen_class : public gen_class {
 public:
  std::string var_arg, enum_values;

  void generate_enum_decl(std::ostream &out, unsigned indent);
};

#endif
