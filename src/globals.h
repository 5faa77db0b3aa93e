// Transitional: the registry's members (model.h) under the names they had as free globals,
// for the generator, which still reaches the model through them. To be removed when the
// generator reads the model through a ModelView (model_view.h).
#ifndef ARGWRIGHT_GLOBALS_H
#define ARGWRIGHT_GLOBALS_H

#include "model.h"

inline OptionList &argwright_options = registry.argwright_options;
inline std::map<std::string, Group> &argwright_groups = registry.argwright_groups;
inline std::map<std::string, Mode> &argwright_modes = registry.argwright_modes;

inline opt_text &argwright_package = registry.argwright_package;
inline opt_text &argwright_version = registry.argwright_version;
inline opt_text &argwright_purpose = registry.argwright_purpose;
inline opt_text &argwright_description = registry.argwright_description;
inline opt_text &argwright_usage = registry.argwright_usage;
inline opt_text &argwright_versiontext = registry.argwright_versiontext;
inline opt_text &argwright_input_filename = registry.argwright_input_filename;

inline opt_text &current_args = registry.current_args;
inline opt_text &current_section = registry.current_section;
inline opt_text &current_section_desc = registry.current_section_desc;
inline opt_text &current_text = registry.current_text;
inline bool &default_to_optional = registry.default_to_optional;

inline bool &argwright_cmdline_no_help = registry.cmdline_no_help;
inline bool &argwright_cmdline_no_version = registry.cmdline_no_version;

#endif
