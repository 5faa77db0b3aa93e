// What an entry point does with a failure result.
#include "exit_failure.h"

#include "exit_failure_skel.inc"
#include "skel.h"

void exit_failure_gen_class::generate_exit_failure(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(exit_failure), {{"parser_name", &parser_name}}, {{"handle_error", handle_error}}, out,
              indent);
}
