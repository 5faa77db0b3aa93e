// The C text of the options that take a value from an environment variable.
#include "gm_env.h"

#include <sstream>

#include "argsdef.h"
#include "env_options.h"
#include "skel.h"

std::string env_options_code(const std::vector<const argwright_option *> &options, const std::string &args_info) {
  env_options_gen_class code;
  code.args_info = args_info;
  code.truth_values = false;
  std::string rows;
  for (size_t i = 0; i < options.size(); ++i) {
    const argwright_option &opt = *options[i];
    if (!opt.env_name) continue;
    // The name holds no quote, backslash or line break (the model refuses them), but it may
    // hold a trigraph.
    const std::string name = skel_literal_text(*opt.env_name);
    if (!rows.empty()) rows += "\n";
    rows += "{ " + std::to_string(i) + ", \"" + name + "\", \" (from the environment variable " + name + ")\" },";
    code.truth_values = code.truth_values || opt.kind == ARG_NO || opt.kind == ARG_FLAG;
  }
  if (rows.empty()) return "";
  code.env_rows = rows;
  std::ostringstream out;
  code.generate_env_options(out, 0);
  return out.str();
}
