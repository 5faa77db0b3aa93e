// The reference of a program in CommonMark: its name, synopsis and description, then the
// options in the order and the sections of the help, a list per section, each option in
// code spans followed by its description and its details as paragraphs of its own.
#include <algorithm>
#include <cctype>
#include <memory>

#include "doc_program.h"
#include "reference.h"

namespace {

// Printed text as CommonMark inline text that renders as itself. The characters that start
// or end inline structure are backslash-escaped wherever they stand; those that start a
// block only where a paragraph starts (at_start).
std::string md_text(const std::string &text, bool at_start) {
  std::string out;
  size_t i = 0;
  if (at_start) {
    // An ordered list marker: digits followed by '.' or ')'.
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits > 0 && digits < text.size() && (text[digits] == '.' || text[digits] == ')')) {
      out = text.substr(0, digits) + "\\" + text[digits];
      i = digits + 1;
    } else if (!text.empty() && std::string("-+=>~").find(text[0]) != std::string::npos) {
      out = std::string("\\") + text[0];
      i = 1;
    }
  }
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::string("\\`*_[]<>|&#!").find(c) != std::string::npos) {
      out += '\\';
      out += c;
    } else if (c == '\t' || c == '\r' || c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  // Blanks at the end of a line would make a hard line break.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A code span holding the text as it stands: a run of backticks longer than any inside, with
// a blank inside each end when the text starts or ends with a backtick or a blank.
std::string code_span(const std::string &text) {
  std::string content;
  for (char c : text) content += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  size_t longest = 0, run = 0;
  for (char c : content) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  const std::string fence(longest + 1, '`');
  const bool pad = !content.empty() && (content.front() == '`' || content.back() == '`' ||
                                        (content.front() == ' ' && content.back() == ' '));
  if (content.empty()) content = " ";
  return fence + (pad ? " " : "") + content + (pad ? " " : "") + fence;
}

// A fenced code block holding the text as it stands: a fence of backticks longer than any run
// of them inside.
std::string code_block(const std::string &text) {
  size_t longest = 0, run = 0;
  for (char c : text) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  const std::string fence(std::max<size_t>(3, longest + 1), '`');
  return fence + "\n" + text + "\n" + fence + "\n";
}

// The lines of a paragraph, each but the first after a hard line break (a backslash at the
// end of the line before) and the indentation.
std::string md_lines(const std::vector<std::string> &lines, const std::string &indent) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\\\n" + indent : "") + md_text(lines[i], true);
  return out;
}

std::string md_paragraphs(const std::string &text, const std::string &indent) {
  std::string out;
  for (const std::vector<std::string> &paragraph : paragraphs(text))
    out += "\n" + indent + md_lines(paragraph, indent) + "\n";
  return out;
}

class Markdown : DocumentWriter {
 public:
  explicit Markdown(const DocProgram &program) : program_(program) {}

  std::string write() {
    write_parts(
        program_.sections, document_parts(*this),
        [&](const ExtraSection &section, bool heading) { extra(section, heading); }, program_.view.has_commands());
    return out_;
  }

 private:
  // Each command under a heading of its own: its usage, its texts and its options, whose
  // headings are a level deeper than those of the program's.
  bool commands() override {
    if (!program_.view.has_commands()) return false;
    out_ += "\n## Commands\n";
    for (const std::unique_ptr<CommandProgram> &command : command_programs(program_)) {
      const Command &c = command->command;
      out_ += "\n### " + md_text(c.name, false) + "\n\n";
      std::string usage = "Usage: " + program_.name + " " + c.name;
      for (const std::string &word : command_usage_placeholders(c)) usage += " [" + printed_text(word) + "]...";
      out_ += code_block(usage);
      if (c.description) out_ += md_paragraphs(printed_text(*c.description), "");
      if (c.details) out_ += md_paragraphs(printed_text(*c.details), "");
      Markdown part(command->program);
      part.depth_ = 2;
      part.reference_ = build_reference(command->program);
      part.option_items();
      part.hidden();
      out_ += part.out_;
    }
    return true;
  }

  bool name() override {
    out_ += "# " + md_text(program_.name, false) + "\n";
    if (program_.view.purpose()) out_ += md_paragraphs(printed_text(*program_.view.purpose()), "");
    return true;
  }

  // The usage as the help prints it, in a code block.
  bool synopsis() override {
    std::string usage = "Usage: " + program_.help.usage();
    if (!program_.view.usage() && !program_.view.package()) usage.insert(7, program_.name);
    out_ += "\n## Synopsis\n\n" + code_block(usage);
    return true;
  }

  bool description() override {
    if (!program_.view.description()) return false;
    out_ += "\n## Description\n" + md_paragraphs(printed_text(*program_.view.description()), "");
    return true;
  }

  bool version() override {
    const ModelView &view = program_.view;
    if (!view.version()) return false;
    const std::string package = view.package() ? printed_text(*view.package()) : program_.name;
    out_ += "\n## Version\n\n" + md_text(package + " " + printed_text(*view.version()), true) + "\n";
    if (view.versiontext()) out_ += md_paragraphs(printed_text(*view.versiontext()), "");
    return true;
  }

  // The variables the options take their values from, a list.
  bool environment() override {
    const std::vector<EnvEntry> entries = env_entries(program_);
    if (entries.empty()) return false;
    out_ += "\n## Environment\n\n";
    for (const EnvEntry &e : entries)
      out_ += "- " + code_span(e.name) + ": the value of " + code_span("--" + e.long_name) +
              md_text(e.sentence, false) + "\n";
    return true;
  }

  // A section of the --sections file, headed by its name with only the first letter a
  // capital, as the other headings are: its paragraphs, and its examples in code blocks.
  void extra(const ExtraSection &section, bool heading) {
    if (heading) {
      std::string title = section.name;
      for (size_t i = 0; i < title.size(); ++i)
        title[i] = static_cast<char>(i ? std::tolower(static_cast<unsigned char>(title[i]))
                                       : std::toupper(static_cast<unsigned char>(title[i])));
      out_ += "\n## " + md_text(title, false) + "\n";
    }
    for (const ExtraBlock &block : section.blocks) {
      std::string text;
      for (const std::string &line : block.lines) text += (text.empty() ? "" : block.example ? "\n" : " ") + line;
      out_ += "\n" + (block.example ? code_block(text) : md_text(text, true) + "\n");
    }
  }

  bool options() override {
    reference_ = build_reference(program_);
    return option_items();
  }

  // The options of the reference (built first), their headings depth_ levels deeper.
  bool option_items() {
    const Reference &ref = reference_;
    if (!ref.items.empty()) out_ += "\n" + heading(2) + " Options\n";
    bool in_list = false;
    for (const ReferenceItem &item : ref.items) {
      if (item.kind != ReferenceItem::option_entry) in_list = false;
      switch (item.kind) {
        case ReferenceItem::heading: {
          std::string title = item.name;
          if (item.heading_kind == HelpEntryKind::group_heading) title = "Group: " + title;
          if (item.heading_kind == HelpEntryKind::mode_heading) title = "Mode: " + title;
          out_ += "\n" + heading(item.in_section ? 4 : 3) + " " + md_text(title, false) + "\n";
          out_ += md_paragraphs(item.body, "");
          break;
        }
        case ReferenceItem::text:
          out_ += md_paragraphs(item.body, "");
          break;
        case ReferenceItem::option_entry:
          if (!in_list) out_ += "\n";
          in_list = true;
          option(item.option);
          break;
      }
    }
    return !ref.items.empty();
  }

  bool hidden() override {
    if (reference_.hidden.empty()) return false;
    out_ += "\n" + heading(2) + " Hidden options\n\nThe help leaves these options out.\n\n";
    for (const ReferenceOption &opt : reference_.hidden) option(opt);
    return true;
  }

  void option(const ReferenceOption &opt) {
    const HelpOptionParts &parts = opt.line->parts;
    std::string head;
    if (parts.letter) head += code_span(std::string("-") + parts.letter) + ", ";
    std::string long_form = "--" + parts.long_name;
    if (!parts.placeholder.empty())
      long_form += parts.arg_optional ? "[=" + parts.placeholder + "]" : "=" + parts.placeholder;
    head += code_span(long_form);
    if (parts.negatable) head += ", " + code_span("--no-" + parts.long_name);
    const std::vector<std::string> lines = text_lines(parts.description);
    std::string text = lines.empty() ? "" : md_text(lines[0], false);
    if (lines.size() > 1) text += "\\\n  " + md_lines({lines.begin() + 1, lines.end()}, "  ");
    const std::string extra = values_and_default(*opt.line->option, code_span);
    if (!extra.empty()) text += " (" + extra + ")";
    if (!parts.required_marker.empty()) text += " " + md_text(parts.required_marker, false);
    out_ += "- " + head + ": " + text + "\n";
    for (const std::string &details : opt.details) out_ += md_paragraphs(details, "  ");
  }

  // The marks of a heading of the level, depth_ levels deeper (at most 6).
  std::string heading(int level) const { return std::string(std::min(level + depth_, 6), '#'); }

  const DocProgram &program_;
  int depth_ = 0;        // 2 for the options of a command, under its heading
  Reference reference_;  // built by options(), its hidden part written by hidden()
  std::string out_;
};

}  // namespace

std::string write_markdown(const DocProgram &program) { return Markdown(program).write(); }
