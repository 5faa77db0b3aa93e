// The C text of the options that take a value from an environment variable.
#ifndef ARGWRIGHT_GM_ENV_H
#define ARGWRIGHT_GM_ENV_H

#include <string>
#include <vector>

#include "awds.h"

// The table of those options (rows in the order of options, which is that of the option
// table) and the functions a command-line parse reads the environment with; empty when no
// option has a variable.
std::string env_options_code(const std::vector<const argwright_option *> &options, const std::string &args_info);

#endif
