// The occurrence counter (and group flag) of one option in the structure.
#include "given_field.h"

#include "given_field_skel.inc"
#include "skel.h"

void given_field_gen_class::generate_given_field(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(given_field), {{"arg_name", &arg_name}, {"long_opt", &long_opt}}, {{"group", group}},
              out, indent);
}
