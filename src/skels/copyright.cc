// The tool's legal notice.
#include "copyright.h"

#include <cstdio>
#include <sstream>

#include "copyright_skel.inc"
#include "skel.h"

void copyright_gen_class::generate_copyright(std::ostream &out, unsigned indent) {
  skel_render(ARGWRIGHT_SKEL(copyright), {{"years", &years}}, {}, out, indent);
}

void copyright_gen_class::generate_string(const std::string &text, std::ostream &out, unsigned indent) {
  ::generate_string(text, out, indent);
}

// Through stdio, like the version line that the tool's own parser prints just before.
void print_copyright() {
  copyright_gen_class notice;
  notice.years = "2026";
  std::ostringstream text;
  notice.generate_copyright(text, 0);
  std::fputs(text.str().c_str(), stdout);
}
