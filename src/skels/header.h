// The whole generated header file; the generator fills the parameters and the callbacks.
#ifndef ARGWRIGHT_SKELS_HEADER_H
#define ARGWRIGHT_SKELS_HEADER_H

#include <ostream>
#include <string>

#include "gen_class.h"

class header_gen_class : public gen_class {
 public:
  virtual ~header_gen_class() = default;

  std::string args_info, parser_name, header_file_name, header_file_ext, ifndefname, package_var_name,
      package_var_val, version_var_name, version_var_val, generator_version;
  bool conf_parser = false, string_parser = false, has_hidden = false, has_details = false;

  // Texts written in place of the callbacks when not empty (the generator never sets them).
  std::string enum_types, group_counters, mode_counters, option_arg, option_given, option_values_decl;

  void generate_header(std::ostream &out, unsigned indent);

  virtual void generate_enum_types(std::ostream &out, unsigned indent) = 0;
  virtual void generate_group_counters(std::ostream &out, unsigned indent) = 0;
  virtual void generate_mode_counters(std::ostream &out, unsigned indent) = 0;
  virtual void generate_option_arg(std::ostream &out, unsigned indent) = 0;
  virtual void generate_option_given(std::ostream &out, unsigned indent) = 0;
  virtual void generate_option_values_decl(std::ostream &out, unsigned indent) = 0;
};

#endif
