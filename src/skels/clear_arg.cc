// Resetting the value and original-text fields of one option.
#include "clear_arg.h"

#include "clear_arg_skel.inc"
#include "skel.h"

void clear_arg_gen_class::generate_clear_arg(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(clear_arg), {{"name", &name}, {"suffix", &suffix}, {"value", &value}},
              {{"has_arg", has_arg}, {"has_orig", has_orig}}, out, indent);
}
