// Freeing the arrays of one multiple option.
#include "free_multiple.h"

#include "free_multiple_skel.inc"
#include "skel.h"

void free_multiple_gen_class::generate_free_multiple(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(free_multiple), {{"structure", &structure}, {"opt_var", &opt_var}},
              {{"has_string_type", has_string_type}}, out, indent);
}
