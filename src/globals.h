// The option model's process-wide registry: options, groups, modes and texts.
#ifndef ARGWRIGHT_GLOBALS_H
#define ARGWRIGHT_GLOBALS_H

#include <list>
#include <map>
#include <memory>
#include <string>

#include "awds.h"

struct Group {
  std::string description;
  bool is_required = false;
};

struct Mode {
  std::string description;
};

using OptionList = std::list<std::unique_ptr<argwright_option>>;

extern OptionList argwright_options;
extern std::map<std::string, Group> argwright_groups;
extern std::map<std::string, Mode> argwright_modes;

extern opt_text argwright_package;
extern opt_text argwright_version;
extern opt_text argwright_purpose;
extern opt_text argwright_description;
extern opt_text argwright_usage;
extern opt_text argwright_versiontext;
extern opt_text argwright_input_filename;

extern opt_text current_args;
extern opt_text current_section;
extern opt_text current_section_desc;
extern opt_text current_text;
extern bool default_to_optional;

extern int argwright_count_line;

#endif
