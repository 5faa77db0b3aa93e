// The check of one required or bounded multiple option.
#include "required_option.h"

#include "required_option_skel.inc"
#include "skel.h"

// Renders the required_option fragment from the fields: checkrange goes in as a flag that
// conditions can test, while the strings go in as texts for places.
void required_option_gen_class::generate_required_option(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(required_option),
              {{"mode_condition", &mode_condition},
               {"option_descr", &option_descr},
               {"option_var_name", &option_var_name},
               {"package_var_name", &package_var_name}},
              {{"checkrange", checkrange}}, out, indent);
}
