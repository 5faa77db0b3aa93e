// Writing one multiple option to a stream.
#include "file_save_multiple.h"

#include "file_save_multiple_skel.inc"
#include "skel.h"

// Renders the saving code for an option that may occur several times, with has_arg telling the
// template whether it takes an argument.
void file_save_multiple_gen_class::generate_file_save_multiple(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(file_save_multiple),
              {{"opt_name", &opt_name}, {"opt_var", &opt_var}, {"values", &values}}, {{"has_arg", has_arg}}, out,
              indent);
}
