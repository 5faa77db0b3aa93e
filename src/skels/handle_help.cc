// The handling of the help options.
#include "handle_help.h"

#include "handle_help_skel.inc"
#include "skel.h"

void handle_help_gen_class::generate_handle_help(std::ostream &out, unsigned indent) {
  skel_render(
      ARGWRIGHT_SKEL(handle_help),
      {{"parser_name", &parser_name}, {"long_option", &long_option}, {"letter", &letter}, {"comment", &comment}},
      {{"full_help", full_help}, {"detailed_help", detailed_help}, {"short_opt", short_opt}}, out, indent);
}
