// Writing one single-occurrence option to a stream.
#include "file_save.h"

#include "file_save_skel.inc"
#include "skel.h"

void file_save_gen_class::generate_file_save(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(file_save),
              {{"opt_name", &opt_name}, {"given", &given}, {"arg", &arg}, {"values", &values}}, {}, out, indent);
}
