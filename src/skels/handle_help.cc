// The case of a help option in the parse: print the help and end the program.
#include "handle_help.h"

#include "handle_help_skel.inc"
#include "skel.h"

void handle_help_gen_class::generate_handle_help(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(handle_help), {{"parser_name", &parser_name}, {"comment", &comment}},
              {{"full_help", full_help}, {"detailed_help", detailed_help}}, out, indent);
}
