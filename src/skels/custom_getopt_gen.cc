// The embedded getopt_long implementation.
#include "custom_getopt_gen.h"

#include "custom_getopt_gen_skel.inc"
#include "skel.h"

// Writes the embedded getopt_long text, which is the same for every generated parser.
void custom_getopt_gen_gen_class::generate_custom_getopt_gen(std::ostream &out, unsigned indent) {
  // Both tables are empty because the template takes no parameters.
  skel_render(ARGWRIGHT_SKEL(custom_getopt_gen), {}, {}, out, indent);
}
