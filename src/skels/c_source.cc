// The whole generated source file; its long text lives in several fragments it includes.
#include "c_source.h"

#include "c_source_check_modes_skel.inc"
#include "c_source_conf_parser_skel.inc"
#include "c_source_internal_skel.inc"
#include "c_source_multiple_defs_skel.inc"
#include "c_source_multiple_tokens_skel.inc"
#include "c_source_multiple_update_skel.inc"
#include "c_source_occurrences_skel.inc"
#include "c_source_save_skel.inc"
#include "c_source_skel.inc"
#include "c_source_string_parser_skel.inc"
#include "c_source_update_arg_skel.inc"
#include "skel.h"

ARGWRIGHT_SKEL_REGISTER(c_source_multiple_defs);
ARGWRIGHT_SKEL_REGISTER(c_source_save);
ARGWRIGHT_SKEL_REGISTER(c_source_multiple_tokens);
ARGWRIGHT_SKEL_REGISTER(c_source_occurrences);
ARGWRIGHT_SKEL_REGISTER(c_source_update_arg);
ARGWRIGHT_SKEL_REGISTER(c_source_multiple_update);
ARGWRIGHT_SKEL_REGISTER(c_source_check_modes);
ARGWRIGHT_SKEL_REGISTER(c_source_internal);
ARGWRIGHT_SKEL_REGISTER(c_source_conf_parser);
ARGWRIGHT_SKEL_REGISTER(c_source_string_parser);

void c_source_gen_class::generate_c_source(std::ostream &out, unsigned indent) {
  auto slot = [this](void (c_source_gen_class::*callback)(std::ostream &, unsigned)) {
    return [this, callback](std::ostream &o, unsigned i) { (this->*callback)(o, i); };
  };
  skel_render(
      ARGWRIGHT_SKEL(c_source),
      {{"args_info", &args_info},
       {"parser_name", &parser_name},
       {"package_var_name", &package_var_name},
       {"version_var_name", &version_var_name},
       {"source_name", &source_name},
       {"header_file_ext", &header_file_ext},
       {"command_line", &command_line},
       {"generator_version", &generator_version},
       {"purpose", &purpose},
       {"description", &description},
       {"versiontext", &versiontext},
       {"usage_string", &usage_string},
       {"getopt_string", &getopt_string},
       {"help_list_size", &help_list_size},
       {"exit_failure", &exit_failure},
       {"check_modes", &check_modes},
       {"clear_arg", &clear_arg},
       {"custom_getopt", &custom_getopt},
       {"detailed_help_option_print", &detailed_help_option_print},
       {"file_save_loop", &file_save_loop},
       {"free", &free},
       {"full_help_option_print", &full_help_option_print},
       {"given_init", &given_init},
       {"handle_dependencies", &handle_dependencies},
       {"handle_group", &handle_group},
       {"handle_no_short_option", &handle_no_short_option},
       {"handle_option", &handle_option},
       {"handle_required", &handle_required},
       {"help_option_print", &help_option_print},
       {"init_args_info", &init_args_info},
       {"list_def", &list_def},
       {"list_free", &list_free},
       {"long_option_struct", &long_option_struct},
       {"multiple_fill_array", &multiple_fill_array},
       {"option_values", &option_values},
       {"reset_groups", &reset_groups},
       {"update_multiple_given", &update_multiple_given}},
      {{"conf_parser", conf_parser},
       {"string_parser", string_parser},
       {"include_getopt", include_getopt},
       {"cmd_list", cmd_list},
       {"handle_unamed", handle_unamed},
       {"generate_strdup", generate_strdup},
       {"check_possible_values", check_possible_values},
       {"check_required_options", check_required_options},
       {"has_hidden", has_hidden},
       {"has_details", has_details},
       {"has_modes", has_modes},
       {"has_typed_options", has_typed_options},
       {"multiple_options", multiple_options},
       {"multiple_options_string", multiple_options_string},
       {"multiple_options_all_string", multiple_options_all_string},
       {"multiple_options_with_default", multiple_options_with_default},
       {"multiple_options_with_type", multiple_options_with_type},
       {"no_options", no_options},
       {"no_package", no_package},
       {"has_arg_flag", has_arg_flag},
       {"has_arg_string", has_arg_string},
       {"has_arg_int", has_arg_int},
       {"has_arg_short", has_arg_short},
       {"has_arg_long", has_arg_long},
       {"has_arg_float", has_arg_float},
       {"has_arg_double", has_arg_double},
       {"has_arg_longdouble", has_arg_longdouble},
       {"has_arg_longlong", has_arg_longlong},
       {"has_arg_enum", has_arg_enum},
       {"handle_question_mark", handle_question_mark}},
      out, indent,
      {{"generate_check_modes", slot(&c_source_gen_class::generate_check_modes)},
       {"generate_clear_arg", slot(&c_source_gen_class::generate_clear_arg)},
       {"generate_custom_getopt", slot(&c_source_gen_class::generate_custom_getopt)},
       {"generate_detailed_help_option_print", slot(&c_source_gen_class::generate_detailed_help_option_print)},
       {"generate_file_save_loop", slot(&c_source_gen_class::generate_file_save_loop)},
       {"generate_free", slot(&c_source_gen_class::generate_free)},
       {"generate_full_help_option_print", slot(&c_source_gen_class::generate_full_help_option_print)},
       {"generate_given_init", slot(&c_source_gen_class::generate_given_init)},
       {"generate_handle_dependencies", slot(&c_source_gen_class::generate_handle_dependencies)},
       {"generate_handle_group", slot(&c_source_gen_class::generate_handle_group)},
       {"generate_handle_no_short_option", slot(&c_source_gen_class::generate_handle_no_short_option)},
       {"generate_handle_option", slot(&c_source_gen_class::generate_handle_option)},
       {"generate_handle_required", slot(&c_source_gen_class::generate_handle_required)},
       {"generate_help_option_print", slot(&c_source_gen_class::generate_help_option_print)},
       {"generate_init_args_info", slot(&c_source_gen_class::generate_init_args_info)},
       {"generate_list_def", slot(&c_source_gen_class::generate_list_def)},
       {"generate_list_free", slot(&c_source_gen_class::generate_list_free)},
       {"generate_long_option_struct", slot(&c_source_gen_class::generate_long_option_struct)},
       {"generate_multiple_fill_array", slot(&c_source_gen_class::generate_multiple_fill_array)},
       {"generate_option_values", slot(&c_source_gen_class::generate_option_values)},
       {"generate_reset_groups", slot(&c_source_gen_class::generate_reset_groups)},
       {"generate_update_multiple_given", slot(&c_source_gen_class::generate_update_multiple_given)}});
}
