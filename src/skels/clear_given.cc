// Resetting the occurrence counter (and group flag) of one option.
#include "clear_given.h"

#include "clear_given_skel.inc"
#include "skel.h"

void clear_given_gen_class::generate_clear_given(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(clear_given), {{"arg_struct", &arg_struct}, {"var_arg", &var_arg}},
              {{"group", group}}, out, indent);
}
