// The reset function of one group.
#include "reset_group.h"

#include "reset_group_skel.inc"
#include "skel.h"

void reset_group_gen_class::generate_reset_group(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(reset_group), {{"args_info", &args_info}, {"name", &name}, {"body", &body}}, {}, out,
              indent);
}
