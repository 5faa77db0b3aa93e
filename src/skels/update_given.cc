// Adding one multiple option's local count to the structure.
#include "update_given.h"

#include "skel.h"
#include "update_given_skel.inc"

void update_given_gen_class::generate_update_given(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(update_given), {{"option_var_name", &option_var_name}}, {}, out, indent);
}
