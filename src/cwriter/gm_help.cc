// The C writer of the help document: help, usage, purpose, description and version texts
// as C string-literal content, and the help arrays.
#include <algorithm>
#include <sstream>

#include "command_help_array.h"
#include "gm.h"
#include "help_doc.h"
#include "text_utils.h"

// The settings of the help documents: those of the program's help, which the generation
// settings hold.
static const HelpSettings &help_settings(const GenerationSettings &generation) { return generation; }

const HelpDocument &CmdlineParserCreator::help_document() {
  if (!help_document_) help_document_.emplace(view_, help_settings(settings_));
  return *help_document_;
}

const HelpDocument &CmdlineParserCreator::command_help_document(size_t command) {
  std::optional<HelpDocument> &document = command_help_[command];
  if (!document) document.emplace(segments_[command + 1].view, help_settings(settings_));
  return *document;
}

std::vector<std::string> CmdlineParserCreator::command_list(const ModelView &view) {
  size_t width = 0;
  for (const auto &command : view.commands()) width = std::max(width, command->name.size());
  std::vector<std::string> lines;
  for (const auto &command : view.commands()) {
    std::string line = "  " + command->name;
    if (command->description) {
      // wrapped as the options' descriptions are, its continuation lines two columns further in
      line += std::string(width + 2 - command->name.size(), ' ');
      wrap_text(line, static_cast<unsigned>(width + 4), 2, printed_text(*command->description));
    }
    lines.push_back(line);
  }
  return lines;
}

// The help lines of each command: its options as the plain help shows them.
std::string CmdlineParserCreator::command_help_text() {
  std::ostringstream out;
  command_help_array_gen_class array;
  array.args_info = settings_.arg_struct_name;
  for (size_t c = 0; c < view_.commands().size(); ++c) {
    const std::vector<std::string> lines = command_help_document(c).lines(HELP_PLAIN);
    array.var = view_.commands()[c]->var_name;
    array.lines_rows = lines.size();
    array.lines = [&lines](size_t r, command_help_array_gen_class::lines_row &row) { row.text = c_help_literal(lines[r]); };
    array.generate_command_help_array(out, 0);
  }
  return out.str();
}

HelpList CmdlineParserCreator::build_help_list(bool show_hidden, bool show_details, std::vector<int> *line_index) {
  const HelpVariant variant = HelpDocument::variant(show_hidden, show_details);
  if (line_index) *line_index = help_document().option_lines(variant);
  HelpList list;
  for (const HelpEntry &entry : help_document().entries())
    if (entry.variants & variant) list.push_back(c_help_literal(entry.text));
  return list;
}

HelpList CmdlineParserCreator::generate_help_option_list(bool show_hidden, bool show_details) {
  return build_help_list(show_hidden, show_details, nullptr);
}

const HelpList &CmdlineParserCreator::help_list(bool show_hidden, bool show_details) {
  std::optional<HelpList> &list = help_lists_[show_details ? 2 : show_hidden ? 1 : 0];
  if (!list) list = build_help_list(show_hidden, show_details, nullptr);
  return *list;
}

std::string CmdlineParserCreator::generate_usage_string() { return c_help_literal(help_document().usage()); }

std::string CmdlineParserCreator::generate_purpose() { return c_help_literal(help_document().purpose()); }

std::string CmdlineParserCreator::generate_description() { return c_help_literal(help_document().description()); }

std::string CmdlineParserCreator::generate_versiontext() { return c_help_literal(help_document().versiontext()); }

// ---------------------------------------------------------------------------------------
// The help arrays of the source file

// The small list is the large one without some lines, but not always in the same order nor
// in the same form: a hidden option writes its group heading where it stands and leaves its
// section heading to the next shown option, and a section heading opens with a line break
// only after an option line of its own list. Each line is therefore taken from the next equal
// line of the large list, else from any equal line, else written as a literal of its own.
static void match_lines(const HelpList &small, const HelpList &full, std::vector<int> &source) {
  source.clear();
  size_t next = 0;
  for (const std::string &line : small) {
    auto equal = std::find(full.begin() + static_cast<std::ptrdiff_t>(next), full.end(), line);
    if (equal != full.end())
      next = static_cast<size_t>(equal - full.begin()) + 1;
    else
      equal = std::find(full.begin(), full.end(), line);
    source.push_back(equal == full.end() ? -1 : static_cast<int>(equal - full.begin()));
  }
}

template <typename Row>
static void fill_help_row(const HelpArrayRows &rows, size_t r, Row &row) {
  row.index = std::to_string(r);
  row.last = r == rows.lines->size();
  if (row.last) return;
  row.text = (*rows.lines)[r];
  row.own_line = rows.filled && rows.source[r] < 0;
  row.source = row.own_line || !rows.filled ? std::string() : std::to_string(rows.source[r]);
}

void CmdlineParserCreator::bind_help_arrays() {
  const bool details = source_.has_details, hidden = source_.has_hidden;
  detailed_rows_ = full_rows_ = help_rows_ = HelpArrayRows();
  if (details) detailed_rows_.lines = &help_list(true, true);
  if (hidden) {
    full_rows_.lines = &help_list(true, false);
    full_rows_.filled = details;
    if (details) match_lines(*full_rows_.lines, *detailed_rows_.lines, full_rows_.source);
  }
  help_rows_.lines = &help_list(false, false);
  help_rows_.filled = details || hidden;
  if (help_rows_.filled) match_lines(*help_rows_.lines, details ? *detailed_rows_.lines : *full_rows_.lines, help_rows_.source);
  source_.detailed_lines_rows = detailed_rows_.rows();
  source_.detailed_lines = [this](size_t r, c_source_gen_class::detailed_lines_row &row) {
    row.text = (*detailed_rows_.lines)[r];
  };
  source_.full_lines_rows = full_rows_.rows();
  source_.full_lines = [this](size_t r, c_source_gen_class::full_lines_row &row) {
    fill_help_row(full_rows_, r, row);
  };
  source_.plain_lines_rows = help_rows_.rows();
  source_.plain_lines = [this](size_t r, c_source_gen_class::plain_lines_row &row) {
    fill_help_row(help_rows_, r, row);
  };
}
