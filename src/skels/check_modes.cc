// The check of one pair of modes.
#include "check_modes.h"

#include "check_modes_skel.inc"
#include "skel.h"

// Renders the check for two modes from six strings, three for each mode, with no flags and no
// callbacks.
void check_modes_gen_class::generate_check_modes(std::ostream &out, unsigned indent) {
  // The quoted names keep the two sides apart, so a swapped pair of addresses would still compile.
  skel_render(ARGWRIGHT_SKEL(check_modes),
              {{"mode1_name", &mode1_name},
               {"mode2_name", &mode2_name},
               {"mode1_given_fields", &mode1_given_fields},
               {"mode2_given_fields", &mode2_given_fields},
               {"mode1_options", &mode1_options},
               {"mode2_options", &mode2_options}},
              {}, out, indent);
}
