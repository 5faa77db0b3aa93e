// The check of one pair of modes.
#ifndef ARGWRIGHT_SKELS_CHECK_MODES_H
#define ARGWRIGHT_SKELS_CHECK_MODES_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Carries the texts for one pair of modes; checking three modes pairwise takes three renders, with
// the members refilled between them.
class check_modes_gen_class : public gen_class {
 public:
  std::string mode1_name, mode2_name, mode1_given_fields, mode2_given_fields, mode1_options, mode2_options;

  void generate_check_modes(std::ostream &out, unsigned indent);
};

#endif
