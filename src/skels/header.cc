// The whole generated header file.
#include "header.h"

#include "header_skel.inc"
#include "skel.h"

// Renders the complete generated header from one template, filled with string members, four flags
// and six parts written by the derived generator. The members must be final before the call, since
// the tables are built from them at the start.
void header_gen_class::generate_header(std::ostream &out, unsigned indent) {
  // Binds a member function to this object, so that the renderer can call it like a free function;
  // the virtual call reaches the derived class's version.
  auto slot = [this](void (header_gen_class::*callback)(std::ostream &, unsigned)) {
    return [this, callback](std::ostream &o, unsigned i) { (this->*callback)(o, i); };
  };
  // The last six strings pair with the six callbacks by name, such as enum_types with
  // generate_enum_types, so both entries must be kept in step.
  skel_render(ARGWRIGHT_SKEL(header),
              {{"args_info", &args_info},
               {"parser_name", &parser_name},
               {"header_file_name", &header_file_name},
               {"header_file_ext", &header_file_ext},
               {"ifndefname", &ifndefname},
               {"package_var_name", &package_var_name},
               {"package_var_val", &package_var_val},
               {"version_var_name", &version_var_name},
               {"version_var_val", &version_var_val},
               {"generator_version", &generator_version},
               {"enum_types", &enum_types},
               {"group_counters", &group_counters},
               {"mode_counters", &mode_counters},
               {"option_arg", &option_arg},
               {"option_given", &option_given},
               {"option_values_decl", &option_values_decl}},
              {{"conf_parser", conf_parser},
               {"string_parser", string_parser},
               {"has_hidden", has_hidden},
               {"has_details", has_details}},
              out, indent,
              {{"generate_enum_types", slot(&header_gen_class::generate_enum_types)},
               {"generate_group_counters", slot(&header_gen_class::generate_group_counters)},
               {"generate_mode_counters", slot(&header_gen_class::generate_mode_counters)},
               {"generate_option_arg", slot(&header_gen_class::generate_option_arg)},
               {"generate_option_given", slot(&header_gen_class::generate_option_given)},
               {"generate_option_values_decl", slot(&header_gen_class::generate_option_values_decl)}});
}
