// The properties that change how a repeated or negated option is stored: negatable flags,
// last-one-wins options and multiple options not split at commas.
#ifndef ARGWRIGHT_MODEL_REPETITION_H
#define ARGWRIGHT_MODEL_REPETITION_H

#include <string>

#include "awds.h"

struct Registry;

// Applies --negatable-flags and --last-wins (when set) to the options they cover, once the
// model is complete, then checks the properties: negatable on anything but a flag, or a flag
// whose "no-" name another option has, is an error (false, with its message); lastwins on a
// flag, a multiple option or an option without an argument, and nosplit on an option that
// takes no list of values, are dropped with a warning.
bool complete_repetition_properties(Registry &model, bool negatable_flags, bool last_wins);

// The long name that sets a negatable flag off: "no-" and its own.
std::string negated_name(const argwright_option &opt);

#endif
