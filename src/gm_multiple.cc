// The source file's multiple options: their table.
#include "argsdef.h"
#include "globals.h"
#include "gm.h"
#include "gm_private.h"

void CmdlineParserCreator::generate_multiple_descriptors(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  int option = 0;
  for (const auto &opt : argwright_options) {
    if (opt->is_multiple) {
      const std::string field = "fields_layout." + *opt->var_name;
      out << indentation << "{ " << option << ", " << (opt->kind == ARG_NO ? "0" : "sizeof *" + field + "_arg")
          << ", " << (opt->group_name ? "&" + field + "_group" : "0") << ", &" << field << "_min, &" << field
          << "_max },\n";
    }
    ++option;
  }
}
