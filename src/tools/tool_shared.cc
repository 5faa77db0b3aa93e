// What the entries of both programs share.
#include "tool_shared.h"

#include <cstdio>
#include <sstream>

#include "cmdline.h"
#include "copyright.h"

void print_reportbugs() {
  std::printf("\nMaintained by %s; home page: <%s>\n", ARGWRIGHT_MAINTAINER, ARGWRIGHT_HOME_PAGE);
}

// Through stdio, like the version line that the tool's own parser prints just before.
void print_copyright() {
  copyright_gen_class notice;
  notice.years = "2026";
  std::ostringstream text;
  notice.generate_copyright(text, 0);
  std::fputs(text.str().c_str(), stdout);
}

namespace {

// An option whose argument may be left out (given_value: the argument given, or null): left
// out, a value set before stays, else the option's default (text) is taken.
void take_optional(const char *text, const char *given_value, opt_text &setting) {
  if (given_value || !setting) setting = literal_from_command_line(text);
}

}  // namespace

void apply_tool_options(const argwright_args_info &info, ToolSettings &s) {
  if (info.func_name_given) s.func_name = info.func_name_arg;
  if (info.arg_struct_name_given) s.arg_struct_name = info.arg_struct_name_arg;
  if (info.file_name_given) s.file_name = info.file_name_arg;
  if (info.output_dir_given) s.output_dir = info.output_dir_arg;
  if (info.header_output_dir_given) s.header_output_dir = info.header_output_dir_arg;
  if (info.src_output_dir_given) s.src_output_dir = info.src_output_dir_arg;
  if (info.c_extension_given) s.c_ext = info.c_extension_arg;
  if (info.header_extension_given) s.header_ext = info.header_extension_arg;
  if (info.long_help_given) s.long_help = true;
  if (info.default_optional_given) s.default_optional = true;
  if (info.negatable_flags_given) s.negatable_flags = true;
  if (info.last_wins_given) s.last_wins = true;
  if (info.refuse_extra_args_given) s.refuse_extra_args = true;
  if (info.command_optional_given) s.command_optional = true;
  if (info.unamed_opts_given) take_optional(info.unamed_opts_arg, info.unamed_opts_orig, s.unnamed_options);
  if (info.conf_parser_given) s.conf_parser = true;
  if (info.string_parser_given) s.string_parser = true;
  if (info.env_prefix_given) s.env_prefix = std::string(info.env_prefix_arg);
  if (info.include_getopt_given) s.include_getopt = true;
  if (info.response_files_given) s.response_files = true;
  if (info.no_handle_help_given) s.no_handle_help = true;
  if (info.no_help_given) s.no_help = true;
  if (info.no_handle_version_given) s.no_handle_version = true;
  if (info.no_version_given) s.no_version = true;
  if (info.no_handle_error_given) s.no_handle_error = true;
  if (info.suggestions_given) s.suggestions = true;
  if (info.usage_status_given) s.usage_status = info.usage_status_arg;
  if (info.show_required_given) take_optional(info.show_required_arg, info.show_required_orig, s.required_marker);
  if (info.strict_hidden_given) s.strict_hidden = true;
  if (info.gen_version_given) s.gen_version = !s.gen_version;
  if (info.set_package_given) s.package = std::string(info.set_package_arg);
  if (info.set_version_given) s.version = std::string(info.set_version_arg);
  if (info.show_help_given) s.show_help = true;
  if (info.show_full_help_given) s.show_full_help = true;
  if (info.show_detailed_help_given) s.show_detailed_help = true;
  if (info.show_version_given) s.show_version = true;
}

namespace {

// The args statement parsed on its own, as the tool's options; print_errors: with the
// parser's messages. False when it does not parse.
bool parse_args_statement(const std::string &text, argwright_args_info &info, bool print_errors) {
  cmdline_parser_params params{};
  params.override = 1;
  params.initialize = 1;
  params.print_errors = print_errors ? 1 : 0;
  return cmdline_parser_string_ext(text.c_str(), &info, "argwright", &params) == 0;
}

}  // namespace

AutomaticOptions automatic_options(const ToolSettings &settings, const opt_text &args) {
  AutomaticOptions automatic{!settings.no_help, !settings.no_version};
  if (!args) return automatic;
  argwright_args_info info{};
  if (parse_args_statement(*args, info, false)) {
    automatic.help = automatic.help && !info.no_help_given;
    automatic.version = automatic.version && !info.no_version_given;
  } else {
    automatic = {false, false};
  }
  cmdline_parser_free(&info);
  return automatic;
}

namespace {

// The description's args statement applied over the settings (it adds to the command line);
// false, with the tool's message, when it does not parse.
bool apply_args_statement(const std::string &text, ToolSettings &settings) {
  argwright_args_info info{};
  const bool parsed = parse_args_statement(text, info, true);
  if (parsed)
    apply_tool_options(info, settings);
  else
    std::fprintf(stderr, "Error in the args specification of the input_file.\n");
  cmdline_parser_free(&info);
  return parsed;
}

}  // namespace

bool load_description(const DescriptionSource &source, ToolSettings &settings, ReaderState &reader,
                      Registry &model) {
  return load_description(source, {automatic_options, apply_args_statement}, settings, reader, model);
}
