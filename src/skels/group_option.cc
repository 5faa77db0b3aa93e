// The check of one group.
#include "group_option.h"

#include "group_option_skel.inc"
#include "skel.h"

// Renders the check on how many options of a group were given, with the comparison itself supplied
// as text in comparison_rule.
void group_option_gen_class::generate_group_option(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(group_option),
              {{"comparison_rule", &comparison_rule},
               {"group_name", &group_name},
               {"group_var_name", &group_var_name},
               {"number_required", &number_required},
               {"package_var_name", &package_var_name}},
              {}, out, indent);
}
