// The enumeration of one enum-kind option.
#include "enum_decl.h"

#include "enum_decl_skel.inc"
#include "skel.h"

void enum_decl_gen_class::generate_enum_decl(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(enum_decl), {{"var_arg", &var_arg}, {"enum_values", &enum_values}}, {}, out, indent);
}
