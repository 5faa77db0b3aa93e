// The whole generated source file; the generator fills the parameters and the callbacks.
#ifndef ARGWRIGHT_SKELS_C_SOURCE_H
#define ARGWRIGHT_SKELS_C_SOURCE_H

#include <ostream>
#include <string>

#include "gen_class.h"

// Holds the inputs of the generated source file and declares the parts that a derived generator
// must write itself. The strings and flags are plain public data, filled before generate_c_source
// is called. During that call the renderer works through the template and comes back into the
// derived object through the virtual methods, which write to the stream they are given. The class
// is abstract, so only a subclass that defines all of these methods can be instantiated.
class c_source_gen_class : public gen_class {
 public:
  // The base gen_class has no virtual destructor, so this one is what makes deleting a generator
  // through a c_source_gen_class pointer run the derived destructor.
  virtual ~c_source_gen_class() = default;

  // All are text, including help_list_size: a number must be converted before it is stored. A
  // member that is never set reaches the template as an empty string.
  std::string args_info, parser_name, package_var_name, version_var_name, source_name, header_file_ext,
      command_line, generator_version, purpose, description, versiontext, usage_string, getopt_string,
      help_list_size, exit_failure;
  // Every flag starts as false, so the generator has to turn on just those that apply. They are
  // independent members and nothing here checks that they agree with each other, for example
  // multiple_options with multiple_options_string.
  bool conf_parser = false, string_parser = false, include_getopt = false, cmd_list = false, handle_unamed = false,
       generate_strdup = false, check_possible_values = false, check_required_options = false, has_hidden = false,
       has_details = false, has_modes = false, has_typed_options = false, multiple_options = false,
       multiple_options_string = false, multiple_options_all_string = false, multiple_options_with_type = false,
       no_options = false, no_package = false, has_groups = false, has_group_options = false,
       has_mode_options = false, has_dependencies = false, has_defaults = false, has_integer_defaults = false,
       has_longlong_defaults = false, has_floating_defaults = false, has_arg_flag = false, has_arg_string = false,
       has_arg_int = false, has_arg_short = false, has_arg_long = false, has_arg_float = false,
       has_arg_double = false, has_arg_longdouble = false, has_arg_longlong = false, has_arg_enum = false,
       handle_question_mark = false;

  // Texts written in place of the callbacks when not empty (the generator never sets them).
  std::string checked_options, custom_getopt, default_values, detailed_help_option_print, full_help_option_print,
      given_init, group_descriptors, handle_option, help_option_print, init_args_info, init_args_parts,
      initialized_options, letter_options, long_option_struct, mode_descriptors, multiple_descriptors,
      option_descriptors, option_values, text_fields;

  // Not virtual: subclasses change the output through the data and the callbacks, not by replacing
  // the rendering.
  void generate_c_source(std::ostream &out, unsigned indent);

  // From here on, each callback writes its part to out and returns nothing. The signatures must
  // stay identical, because generate_c_source wraps all of them through one member-pointer type.
  virtual void generate_checked_options(std::ostream &out, unsigned indent) = 0;
  virtual void generate_custom_getopt(std::ostream &out, unsigned indent) = 0;
  virtual void generate_default_values(std::ostream &out, unsigned indent) = 0;
  virtual void generate_detailed_help_option_print(std::ostream &out, unsigned indent) = 0;
  virtual void generate_full_help_option_print(std::ostream &out, unsigned indent) = 0;
  virtual void generate_given_init(std::ostream &out, unsigned indent) = 0;
  virtual void generate_group_descriptors(std::ostream &out, unsigned indent) = 0;
  virtual void generate_handle_option(std::ostream &out, unsigned indent) = 0;
  virtual void generate_help_option_print(std::ostream &out, unsigned indent) = 0;
  virtual void generate_init_args_info(std::ostream &out, unsigned indent) = 0;
  virtual void generate_init_args_parts(std::ostream &out, unsigned indent) = 0;
  virtual void generate_initialized_options(std::ostream &out, unsigned indent) = 0;
  virtual void generate_letter_options(std::ostream &out, unsigned indent) = 0;
  virtual void generate_long_option_struct(std::ostream &out, unsigned indent) = 0;
  virtual void generate_mode_descriptors(std::ostream &out, unsigned indent) = 0;
  virtual void generate_multiple_descriptors(std::ostream &out, unsigned indent) = 0;
  virtual void generate_option_descriptors(std::ostream &out, unsigned indent) = 0;
  virtual void generate_option_values(std::ostream &out, unsigned indent) = 0;
  virtual void generate_text_fields(std::ostream &out, unsigned indent) = 0;
};

#endif
