// The option record: everything the description says about one option.
#ifndef ARGWRIGHT_AWDS_H
#define ARGWRIGHT_AWDS_H

#include <memory>
#include <optional>
#include <string>

#include "acceptedvalues.h"

// A text that may be absent (absent and empty are different things).
using opt_text = std::optional<std::string>;

struct argwright_option {
  char short_name = 0;  // 0: no short form
  opt_text long_name;   // without leading dashes
  opt_text description;
  int kind = 0;           // ARG_NO .. ARG_ENUM (argsdef.h)
  int flag_default = -1;  // flags: 1 on, 0 off; -1 not given
  int is_required = 1;
  bool required_explicit = false;
  opt_text var_name;  // identifier stem, filled after the parse
  int has_default = 0;
  opt_text default_value;  // as written in the description
  opt_text group_name;
  opt_text group_description;
  opt_text mode_name;
  opt_text mode_description;
  bool is_multiple = false;
  opt_text min_occurrences;  // "0": no bound
  opt_text max_occurrences;
  bool arg_optional = false;
  bool negatable = false;  // a flag that --no-NAME sets off and --NAME on
  bool last_wins = false;  // given again, the option replaces its value
  bool no_split = false;   // a multiple option's value is not split at commas
  bool is_hidden = false;
  opt_text env_name;  // the environment variable that gives a value not given on the command line
  opt_text type_label;
  std::unique_ptr<AcceptedValues> accepted_values;
  opt_text section_name;
  opt_text section_description;
  opt_text depends_on;
  opt_text leading_text;
  opt_text trailing_text;
  opt_text details_text;
  const std::string *source_file = nullptr;  // shares argwright_input_filename
  int source_line = 0;
};

#endif
