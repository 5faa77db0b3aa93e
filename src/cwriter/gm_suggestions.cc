// The C writer's part of --suggestions and --usage-status: the closest names and values in
// the messages of usage errors, the line that points to --help, the status of a usage error.
#include "gm.h"

#include "text_utils.h"

void CmdlineParserCreator::set_suggestions() {
  source_.suggestions = settings_.suggestions;
  // The line points to --help only where the program has one: the automatic option, or an
  // option of the description named so.
  bool has_help = false;
  for (const argwright_option *opt : options_) has_help = has_help || *opt->long_name == "help";
  source_.try_help = source_.suggestions && has_help;
  // Hidden options are accepted but never suggested.
  bool any_hidden = false;
  std::string rows;
  auto add_row = [&rows](bool hidden) {
    rows += rows.empty() ? "" : ", ";
    rows += hidden ? "1" : "0";
  };
  // In a program built around commands, a row for each row of all_long_options.
  for (const OptionSegment &segment : segments_) {
    for (size_t i = segment.first; i < segment.first + segment.count; ++i) {
      add_row(options_[i]->is_hidden);
      any_hidden = any_hidden || options_[i]->is_hidden;
    }
    if (!view_.has_commands()) break;
    for (const argwright_option *opt : segment.view.options())
      if (&segment == &segments_.front() && opt->negatable) add_row(false);
    add_row(false);
  }
  if (source_.suggestions && any_hidden) source_.hidden_rows = rows;
  if (settings_.usage_status) {
    const std::string status = std::to_string(*settings_.usage_status);
    header_.usage_status = *settings_.usage_status < 0 ? "(" + status + ")" : status;
    header_.usage_status_name = to_upper(parser_name_) + "_USAGE_STATUS";
  }
}
