// Declaring the temporary list of one multiple option.
#include "multiple_opt_list.h"

#include "multiple_opt_list_skel.inc"
#include "skel.h"

void multiple_opt_list_gen_class::generate_multiple_opt_list(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(multiple_opt_list), {{"arg_name", &arg_name}}, {}, out, indent);
}
