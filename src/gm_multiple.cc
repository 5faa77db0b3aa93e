// The source file's multiple options: their table.
#include "argsdef.h"
#include "gm.h"
#include "gm_private.h"

// Writes one row per multiple option, led by its position among all options, so multiple options
// at 0 and 2 give rows starting 0 and 2. An ARG_NO option gets size 0, one without a group NULL.
void CmdlineParserCreator::generate_multiple_descriptors(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  for (size_t option = 0; option < options_.size(); ++option) {
    const argwright_option &opt = *options_[option];
    if (!opt.is_multiple) continue;
    const OptionNames &n = names_[option];
    out << indentation << "{ " << option << ", " << (opt.kind == ARG_NO ? "0" : "sizeof *fields_layout." + n.arg)
        << ", " << (opt.group_name ? "&fields_layout." + n.group : "NULL") << ", &fields_layout." << n.var
        << "_min, &fields_layout." << n.var << "_max, " << bound_text(opt.min_occurrences) << ", "
        << bound_text(opt.max_occurrences) << " },\n";
  }
}
