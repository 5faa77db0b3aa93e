// The check of one dependency.
#include "dependant_option.h"

#include "dependant_option_skel.inc"
#include "skel.h"

// Renders the check that ties one option to another it depends on, using five strings that must be
// set beforehand.
void dependant_option_gen_class::generate_dependant_option(std::ostream &out, unsigned indent) {
  // No flags are passed, so the variation comes from the strings alone.
  skel_render(ARGWRIGHT_SKEL(dependant_option),
              {{"dep_option", &dep_option},
               {"dep_option_descr", &dep_option_descr},
               {"option_descr", &option_descr},
               {"option_var_name", &option_var_name},
               {"package_var_name", &package_var_name}},
              {}, out, indent);
}
