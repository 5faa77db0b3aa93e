// One line of a help array, or one assignment that fills it.
#include "print_help_string.h"

#include "print_help_string_skel.inc"
#include "skel.h"

void print_help_string_gen_class::generate_print_help_string(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(print_help_string),
              {{"full_array", &full_array},
               {"full_index", &full_index},
               {"helpline", &helpline},
               {"target_index", &target_index},
               {"target", &target}},
              {{"last", last}, {"own_line", own_line}, {"shared", shared}}, out, indent);
}
