// What every template class shares.
#include "gen_class.h"

#include "skel.h"

void gen_class::generate_string(const std::string &text, std::ostream &out, unsigned indent) {
  ::generate_string(text, out, indent);
}
