// Freeing the strings of one single-occurrence option.
#include "free_string.h"

#include "free_string_skel.inc"
#include "skel.h"

void free_string_gen_class::generate_free_string(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(free_string), {{"structure", &structure}, {"opt_var", &opt_var}},
              {{"has_string_type", has_string_type}}, out, indent);
}
