// Warnings of the option model: what a description may say, and what is generated as it says,
// but what the generated program cannot do as written (a default its type cannot hold, bounds
// no count meets, a value it can never tell apart). Each is one line in the form of the
// option errors, "file:line: warning: option 'NAME' ...", and changes nothing else.
#ifndef ARGWRIGHT_MODEL_WARNINGS_H
#define ARGWRIGHT_MODEL_WARNINGS_H

#include <string>

#include "awds.h"

// The range of the kind that text lies outside of, as "LOW to HIGH", when the program's
// reader of that kind would refuse it as an argument; empty when it would store it (text is
// a number of the kind, check_numeric_validity has passed). Integers: a short or int takes
// every value that fits its width as signed or as unsigned, a long or longlong what strtol
// or strtoll represent; floating kinds refuse only an overflow of a finite text.
std::string refused_range(const std::string &text, int kind);

// The warnings about one option record that passed its check, printed to standard error.
void warn_about_option(const argwright_option &opt);

// warn_about_generation (model.h): an option named include in a program whose
// configuration-file parser reads include lines.

#endif
