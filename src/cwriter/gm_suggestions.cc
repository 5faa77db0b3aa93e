// The C writer's part of --suggestions and --usage-status: the closest names and values in
// the messages of usage errors, the line that points to --help, the status of a usage error.
#include "gm.h"

#include "text_utils.h"

void CmdlineParserCreator::set_suggestions() {
  suggestions = settings_.suggestions;
  // The line points to --help only where the program has one: the automatic option, or an
  // option of the description named so.
  bool has_help = false;
  for (const argwright_option *opt : options_) has_help = has_help || *opt->long_name == "help";
  try_help = suggestions && has_help;
  // Hidden options are accepted but never suggested.
  bool any_hidden = false;
  std::string rows;
  for (const argwright_option *opt : options_) {
    rows += rows.empty() ? "" : ", ";
    rows += opt->is_hidden ? "1" : "0";
    any_hidden = any_hidden || opt->is_hidden;
  }
  if (suggestions && any_hidden) hidden_rows = rows;
  if (settings_.usage_status) {
    const std::string status = std::to_string(*settings_.usage_status);
    header_gen_class::usage_status = *settings_.usage_status < 0 ? "(" + status + ")" : status;
    usage_status_name = to_upper(parser_name_) + "_USAGE_STATUS";
  }
}
