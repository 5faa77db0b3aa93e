// The source file's validity checks: the tables of groups and modes.
#include "gm.h"
#include "gm_private.h"

// Writes the list positions of the options that are required or multiple, closed by -1. With a
// plain option 0, a required 1 and a multiple 2 the text is "1, 2, -1"; with no such option it is
// "-1" alone.
void CmdlineParserCreator::generate_checked_options(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  int option = 0, written = 0;
  out << indentation;
  for (const argwright_option *opt : options_) {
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
  for (const auto &group : view_.groups())
    out << indentation << "{ \"" << literal_text(group.first) << "\", &fields_layout."
        << group_identifier(group.first) << "_group_counter, " << (group.second.is_required ? 1 : 0) << " },\n";
}

void CmdlineParserCreator::generate_mode_descriptors(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  // The rows follow the modes that have options, the same set that an option's mode_index counts
  // in, so both must keep one order.
  for (const auto &mode : view_.mode_options())
    out << indentation << "{ &fields_layout." << group_identifier(mode.first) << "_mode_counter },\n";
}
