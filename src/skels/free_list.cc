// Freeing the temporary list of one multiple option.
#include "free_list.h"

#include "free_list_skel.inc"
#include "skel.h"

void free_list_gen_class::generate_free_list(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(free_list), {{"list_name", &list_name}}, {{"string_list", string_list}}, out, indent);
}
