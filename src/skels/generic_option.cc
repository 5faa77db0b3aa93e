// The handling of one option in the parser's switch.
#include "generic_option.h"

#include "generic_option_skel.inc"
#include "skel.h"

// Renders the parser's handling of one option, combining texts prepared by the caller with flags
// that describe the option's traits. The object keeps its values after a render, so reusing it for
// the next option means resetting every member that differs.
void generic_option_gen_class::generate_generic_option(std::ostream &out, unsigned indent) {
  // The flags travel apart from the related texts: has_short_option does not follow from
  // short_option being filled, so the caller must set both consistently.
  skel_render(ARGWRIGHT_SKEL(generic_option),
              {{"arg_type", &arg_type},
               {"group_list_reset", &group_list_reset},
               {"group_list_reset", &group_list_reset},
               {"default_value", &default_value},
               {"final_instructions", &final_instructions},
               {"gen_else", &gen_else},
               {"group_var_name", &group_var_name},
               {"long_option", &long_option},
               {"option_comment", &option_comment},
               {"option_var_name", &option_var_name},
               {"possible_values", &possible_values},
               {"short_option", &short_option},
               {"structure", &structure}},
              {{"has_short_option", has_short_option},
               {"multiple", multiple},
               {"option_has_group", option_has_group},
               {"option_has_mode", option_has_mode},
               {"option_has_type", option_has_type}},
              out, indent);
}
