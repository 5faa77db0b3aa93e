// The C text of the options that take a value from an environment variable.
#include "gm_env.h"

#include <sstream>

#include "argsdef.h"
#include "env_options.h"
#include "model_view.h"

std::string env_options_code(const std::vector<const argwright_option *> &options, const std::string &args_info) {
  env_options_gen_class code;
  code.args_info = args_info;
  code.truth_values = false;
  // The names hold no quote, backslash or line break (the model refuses them).
  std::vector<size_t> rows;
  for (size_t i = 0; i < options.size(); ++i) {
    if (!options[i]->env_name) continue;
    rows.push_back(i);
    code.truth_values = code.truth_values || !takes_argument(*options[i]);
  }
  if (rows.empty()) return "";
  code.env_rows = rows.size();
  code.env = [&](size_t r, env_options_gen_class::env_row &row) {
    row.option = std::to_string(rows[r]);
    row.name = *options[rows[r]]->env_name;
  };
  std::ostringstream out;
  code.generate_env_options(out, 0);
  return out.str();
}
