// The case of the version option in the parse: print the version and end the program.
#include "handle_version.h"

#include "handle_version_skel.inc"
#include "skel.h"

void handle_version_gen_class::generate_handle_version(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(handle_version), {{"parser_name", &parser_name}}, {}, out, indent);
}
