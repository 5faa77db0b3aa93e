// Storage of the option model's registry.
#include "globals.h"

// Holds the option model in objects of static lifetime; groups and modes sit in maps keyed by
// name, so walking them gives name order.
OptionList argwright_options;
std::map<std::string, Group> argwright_groups;
std::map<std::string, Mode> argwright_modes;

// These texts start absent, which is distinct from present but empty.
opt_text argwright_package;
opt_text argwright_version;
opt_text argwright_purpose;
opt_text argwright_description;
opt_text argwright_usage;
opt_text argwright_versiontext;
opt_text argwright_input_filename;

opt_text current_args;
opt_text current_section;
opt_text current_section_desc;
opt_text current_text;
bool default_to_optional = false;

int argwright_count_line = 1;
