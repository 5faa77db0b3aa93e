// Helpers shared by the generator's source files.
#ifndef ARGWRIGHT_GM_PRIVATE_H
#define ARGWRIGHT_GM_PRIVATE_H

#include <string>

#include "awds.h"

// Text that goes into a C comment: a "*/" inside it would end the comment early.
std::string comment_text(const std::string &text);

// Text that goes into a printf format: every '%' is doubled, so it prints as written.
std::string format_text(const std::string &text);

// The default value of a single-occurrence numeric, string or enum option as a C
// expression for its value field (an empty numeric default is 0, a floating default that
// is not a C literal, such as inf, is converted at run time).
std::string default_value_expression(const argwright_option &opt, const std::string &parser_name);

// A multiple option's occurrence bound as a decimal C constant.
std::string bound_text(const opt_text &bound);

// The '...' ('-x') text that names an option in messages.
std::string option_description_text(const argwright_option &opt);

#endif
