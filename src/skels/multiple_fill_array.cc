// Moving one multiple option's list into its arrays.
#include "multiple_fill_array.h"

#include "multiple_fill_array_skel.inc"
#include "skel.h"

// Writes the multiple_fill_array fragment to the stream by passing the fields to skel_render as
// named parameters, so the caller sets them before the call.
void multiple_fill_array_gen_class::generate_multiple_fill_array(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(multiple_fill_array),
              {{"option_var_name", &option_var_name},
               {"arg_type", &arg_type},
               {"type", &type},
               {"default_value", &default_value}},
              {{"has_default", has_default}}, out, indent);
}
