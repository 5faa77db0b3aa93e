// The help pointer and bounds initialisation of one option.
#include "init_args_info.h"

#include "init_args_info_skel.inc"
#include "skel.h"

void init_args_info_gen_class::generate_init_args_info(std::ostream &out, unsigned indent) {
  skel_render(
      ARGWRIGHT_SKEL(init_args_info),
      {{"help_strings", &help_strings}, {"num", &num}, {"var_arg", &var_arg}, {"min", &min}, {"max", &max}},
      {{"multiple", multiple}}, out, indent);
}
