// The source file's saving of options.
#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "file_save.h"
#include "file_save_multiple.h"
#include "globals.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_utils.h"

// Writes the code that saves options, one statement per entry of argwright_options. Multiple
// options go through one template object and single ones through another, both reused, so their
// fields are set afresh on each round.
void CmdlineParserCreator::generate_file_save_loop(std::ostream &out, unsigned indent) {
  BlockWriter block(out, indent);
  file_save_gen_class single;
  file_save_multiple_gen_class multiple;
  for (const auto &opt : argwright_options) {
    const std::string values = opt->accepted_values ? parser_name_ + "_" + *opt->var_name + "_values" : "0";
    if (opt->is_multiple) {
      multiple.opt_name = *opt->long_name;
      multiple.opt_var = *opt->var_name;
      multiple.values = values;
      multiple.has_arg = opt->kind != ARG_NO;
      multiple.generate_file_save_multiple(block.stream(), indent);
    } else {
      single.opt_name = *opt->long_name;
      single.given = *opt->var_name + "_given";
      single.values = values;
      // An empty arg marks an option that carries no value; otherwise the text kept in the _orig
      // field is named.
      single.arg = opt->kind == ARG_NO || opt->kind == ARG_FLAG ? "" : *opt->var_name + "_orig";
      single.generate_file_save(block.stream(), indent);
    }
  }
}
