// The value, original-text, bounds and help fields of one option in the structure.
#include "option_arg.h"

#include "option_arg_skel.inc"
#include "skel.h"

// Hands the fields to skel_render, which writes the option_arg fragment with them. A name that the
// fragment uses and these lists lack is a fatal error; the strings go by address and are read
// during the call.
void option_arg_gen_class::generate_option_arg(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(option_arg),
              {{"name", &name},
               {"type", &type},
               {"orig_type", &orig_type},
               {"long_long_fallback_type", &long_long_fallback_type},
               {"desc", &desc},
               {"default_value", &default_value}},
              {{"is_flag", is_flag},
               {"flag_default_on", flag_default_on},
               {"has_arg", has_arg},
               {"has_default", has_default},
               {"is_enum", is_enum},
               {"is_long_long", is_long_long},
               {"multiple", multiple}},
              out, indent);
}
