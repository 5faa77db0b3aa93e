// The handling of the version option.
#include "handle_version.h"

#include "handle_version_skel.inc"
#include "skel.h"

void handle_version_gen_class::generate_handle_version(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(handle_version), {{"parser_name", &parser_name}}, {{"short_opt", short_opt}}, out,
              indent);
}
