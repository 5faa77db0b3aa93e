// The source file's validity checks: the tables of groups and modes.
#include <set>

#include "globals.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_utils.h"

void CmdlineParserCreator::generate_checked_options(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  int option = 0, written = 0;
  out << indentation;
  for (const auto &opt : argwright_options) {
    if (opt->is_required || opt->is_multiple) {
      out << option << ", ";
      if (++written % 16 == 0) out << "\n" << indentation;
    }
    ++option;
  }
  out << "-1\n";
}

void CmdlineParserCreator::generate_group_descriptors(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  for (const auto &group : argwright_groups)
    out << indentation << "{ \"" << literal_text(group.first) << "\", &fields_layout."
        << group_identifier(group.first) << "_group_counter, " << (group.second.is_required ? 1 : 0) << " },\n";
}

void CmdlineParserCreator::generate_mode_descriptors(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  std::set<std::string> modes;
  for (const auto &opt : argwright_options)
    if (opt->mode_name) modes.insert(*opt->mode_name);
  for (const std::string &mode : modes)
    out << indentation << "{ &fields_layout." << group_identifier(mode) << "_mode_counter },\n";
}

bool writes_mode_checks() {
  std::set<std::string> modes_with_options;
  for (const auto &opt : argwright_options)
    if (opt->mode_name) modes_with_options.insert(*opt->mode_name);
  return argwright_modes.size() >= 2 && modes_with_options.size() >= 2;
}
