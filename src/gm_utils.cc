// The predicates over the option list, for the generator.
#include "gm_utils.h"

#include "model_view.h"

// Each function builds a temporary ModelView, asks it the predicate of the same name and drops it
// at the end of the statement. Nothing is kept here between calls, so a caller that needs several
// answers builds a view for each; has_options_with_details passes its strict_hidden on unchanged.
bool has_multiple_options() { return ModelView().has_multiple_options(); }
bool has_multiple_options_with_type() { return ModelView().has_multiple_options_with_type(); }
bool has_multiple_options_with_default() { return ModelView().has_multiple_options_with_default(); }
bool has_multiple_options_string() { return ModelView().has_multiple_options_string(); }
bool has_multiple_options_all_string() { return ModelView().has_multiple_options_all_string(); }
bool has_options_with_type() { return ModelView().has_options_with_type(); }
bool has_options_with_mode() { return ModelView().has_options_with_mode(); }
bool has_options_with_details(bool strict_hidden) { return ModelView().has_options_with_details(strict_hidden); }
bool has_required() { return ModelView().has_required(); }
bool has_dependencies() { return ModelView().has_dependencies(); }
bool has_hidden_options() { return ModelView().has_hidden_options(); }
bool has_values() { return ModelView().has_values(); }
