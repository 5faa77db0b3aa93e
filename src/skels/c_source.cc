// The whole generated source file; its long text lives in several fragments it includes.
#include "c_source.h"

#include "c_source_check_modes_skel.inc"
#include "c_source_conf_parser_skel.inc"
#include "c_source_internal_skel.inc"
#include "c_source_multiple_tokens_skel.inc"
#include "c_source_multiple_update_skel.inc"
#include "c_source_occurrences_skel.inc"
#include "c_source_save_skel.inc"
#include "c_source_skel.inc"
#include "c_source_string_parser_skel.inc"
#include "c_source_tables_skel.inc"
#include "c_source_update_arg_skel.inc"
#include "skel.h"

// Renders the complete text of a generated C source file from one main template and ten registered
// fragments. A generator derived from the class sets the string and flag members, then calls
// generate_c_source once they are final. That method hands the main template to skel_render with
// three tables: addresses of the strings, values of the flags, and callables that lead back into
// the generator's virtual methods. The output therefore mixes fixed template text, plain
// parameters and parts that the derived class writes straight to the same stream.
ARGWRIGHT_SKEL_REGISTER(c_source_tables);
ARGWRIGHT_SKEL_REGISTER(c_source_save);
ARGWRIGHT_SKEL_REGISTER(c_source_multiple_tokens);
ARGWRIGHT_SKEL_REGISTER(c_source_occurrences);
ARGWRIGHT_SKEL_REGISTER(c_source_update_arg);
ARGWRIGHT_SKEL_REGISTER(c_source_multiple_update);
ARGWRIGHT_SKEL_REGISTER(c_source_check_modes);
ARGWRIGHT_SKEL_REGISTER(c_source_internal);
ARGWRIGHT_SKEL_REGISTER(c_source_conf_parser);
ARGWRIGHT_SKEL_REGISTER(c_source_string_parser);

// Builds the tables afresh on every call and keeps no result, so the output follows whatever the
// members hold at that moment. The indent is passed on unchanged to skel_render, while each
// callback gets the indent that the renderer chooses for it. The names in quotes are the link to
// the template text: renaming a member is harmless as long as its quoted name stays, but changing
// a quoted name means changing the template too.
void c_source_gen_class::generate_c_source(std::ostream &out, unsigned indent) {
  // Turns a pointer to a member function into a callable that needs only a stream and an indent,
  // which is the form skel_render is given. The inner lambda copies both this and the pointer,
  // because the parameter of slot is gone once slot returns. The call through the pointer is
  // virtual: slot(&c_source_gen_class::generate_text_fields) called with (o, 4) runs the derived
  // class's generate_text_fields(o, 4), although the base declares it pure. The callable holds a
  // bare this, so it must not outlive the object.
  auto slot = [this](void (c_source_gen_class::*callback)(std::ostream &, unsigned)) {
    return [this, callback](std::ostream &o, unsigned i) { (this->*callback)(o, i); };
  };
  // The tables go in by role: strings, flags, then callbacks after the stream and indent. Strings
  // are passed by address, so the members have to stay alive and in place during the call; flags
  // are passed as their current values. Every callback has a partner in the string table under the
  // same name without the generate_ prefix, for example text_fields and generate_text_fields. A
  // new callback part therefore needs an entry in both tables, while an ordinary parameter or flag
  // needs just one.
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
       {"checked_options", &checked_options},
       {"custom_getopt", &custom_getopt},
       {"default_values", &default_values},
       {"detailed_help_option_print", &detailed_help_option_print},
       {"full_help_option_print", &full_help_option_print},
       {"given_init", &given_init},
       {"group_descriptors", &group_descriptors},
       {"handle_option", &handle_option},
       {"help_option_print", &help_option_print},
       {"init_args_info", &init_args_info},
       {"init_args_parts", &init_args_parts},
       {"initialized_options", &initialized_options},
       {"letter_options", &letter_options},
       {"long_option_struct", &long_option_struct},
       {"mode_descriptors", &mode_descriptors},
       {"multiple_descriptors", &multiple_descriptors},
       {"option_descriptors", &option_descriptors},
       {"option_values", &option_values},
       {"text_fields", &text_fields}},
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
       {"multiple_options_with_type", multiple_options_with_type},
       {"no_options", no_options},
       {"no_package", no_package},
       {"has_groups", has_groups},
       {"has_group_options", has_group_options},
       {"has_mode_options", has_mode_options},
       {"has_dependencies", has_dependencies},
       {"has_defaults", has_defaults},
       {"has_integer_defaults", has_integer_defaults},
       {"has_longlong_defaults", has_longlong_defaults},
       {"has_floating_defaults", has_floating_defaults},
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
      {{"generate_checked_options", slot(&c_source_gen_class::generate_checked_options)},
       {"generate_custom_getopt", slot(&c_source_gen_class::generate_custom_getopt)},
       {"generate_default_values", slot(&c_source_gen_class::generate_default_values)},
       {"generate_detailed_help_option_print", slot(&c_source_gen_class::generate_detailed_help_option_print)},
       {"generate_full_help_option_print", slot(&c_source_gen_class::generate_full_help_option_print)},
       {"generate_given_init", slot(&c_source_gen_class::generate_given_init)},
       {"generate_group_descriptors", slot(&c_source_gen_class::generate_group_descriptors)},
       {"generate_handle_option", slot(&c_source_gen_class::generate_handle_option)},
       {"generate_help_option_print", slot(&c_source_gen_class::generate_help_option_print)},
       {"generate_init_args_info", slot(&c_source_gen_class::generate_init_args_info)},
       {"generate_init_args_parts", slot(&c_source_gen_class::generate_init_args_parts)},
       {"generate_initialized_options", slot(&c_source_gen_class::generate_initialized_options)},
       {"generate_letter_options", slot(&c_source_gen_class::generate_letter_options)},
       {"generate_long_option_struct", slot(&c_source_gen_class::generate_long_option_struct)},
       {"generate_mode_descriptors", slot(&c_source_gen_class::generate_mode_descriptors)},
       {"generate_multiple_descriptors", slot(&c_source_gen_class::generate_multiple_descriptors)},
       {"generate_option_descriptors", slot(&c_source_gen_class::generate_option_descriptors)},
       {"generate_option_values", slot(&c_source_gen_class::generate_option_values)},
       {"generate_text_fields", slot(&c_source_gen_class::generate_text_fields)}});
}
