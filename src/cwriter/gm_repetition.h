// The C writer's part of negatable flags, last-one-wins options, values kept whole and extra
// words refused.
#ifndef ARGWRIGHT_GM_REPETITION_H
#define ARGWRIGHT_GM_REPETITION_H

#include <string>
#include <utility>
#include <vector>

#include "awds.h"

// Every row of the generated long_options, with its place: the options' own long names, then
// the "no-" forms of the negatable flags.
std::vector<std::pair<std::string, int>> long_option_rows(const std::vector<const argwright_option *> &options);

#endif
