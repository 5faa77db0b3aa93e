// One group or mode counter field.
#include "group_counter.h"

#include "group_counter_skel.inc"
#include "skel.h"

void group_counter_gen_class::generate_group_counter(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(group_counter), {{"name", &name}, {"counter_kind", &counter_kind}}, {}, out, indent);
}
