// Name and text helpers of the generator: the text utilities (text_utils.h) and the
// predicates over the option list.
#ifndef ARGWRIGHT_GM_UTILS_H
#define ARGWRIGHT_GM_UTILS_H

#include "text_utils.h"

// Transitional: the predicates of ModelView (model_view.h) over the registry, for the
// generator until it reads the model through a view.
bool has_multiple_options();
bool has_multiple_options_with_type();
bool has_multiple_options_with_default();
bool has_multiple_options_string();
bool has_multiple_options_all_string();
bool has_options_with_type();
bool has_options_with_mode();
bool has_options_with_details(bool strict_hidden);
bool has_required();
bool has_dependencies();
bool has_hidden_options();
bool has_values();

#endif
