// The man(7) page of a program: NAME, SYNOPSIS, DESCRIPTION, OPTIONS in the order and the
// sections of the help, HIDDEN OPTIONS, COMMANDS (each with its options), VERSION, and the
// sections of --sections among them; and the page of one of its commands.
#include <map>
#include <memory>

#include "argsdef.h"
#include "doc_program.h"
#include "reference.h"
#include "roff.h"
#include "text_utils.h"

namespace {

// Lines of roff text (escaped), each broken from the one before with .br.
std::string broken_lines(const std::vector<std::string> &lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? ".br\n" : "") + roff_lines(lines[i]);
  return out;
}

std::vector<std::string> escaped(const std::vector<std::string> &lines) {
  std::vector<std::string> out;
  for (const std::string &line : lines) out.push_back(roff_escape(line));
  return out;
}

// The paragraphs of a text, each after the request (the first too, unless first is false).
std::string paragraphs_roff(const std::string &text, const char *request, bool first = true) {
  std::string out;
  for (const std::vector<std::string> &paragraph : paragraphs(text)) {
    if (first) out += std::string(request) + "\n";
    out += broken_lines(escaped(paragraph));
    first = true;
  }
  return out;
}

// The option's part of a synopsis form, as the help's usage line writes it, in fonts.
std::string usage_form(const HelpOptionParts &parts, bool required) {
  std::string form = std::string(kRoffNoHyphen) + (required ? "" : "[");
  if (parts.letter) {
    form += roff_bold(std::string("-") + parts.letter);
    if (!parts.placeholder.empty()) form += roff_italic(parts.placeholder);
    form += "|";
  }
  form += roff_bold("--" + parts.long_name);
  if (!parts.placeholder.empty()) form += "=" + roff_italic(parts.placeholder);
  return form + (required ? "" : "]");
}

// The placeholders of a command's usage, each "[X]..." in fonts.
std::string command_usage(const Command &command) {
  std::string out;
  for (const std::string &word : command_usage_placeholders(command))
    out += (out.empty() ? "" : " ") + ("[" + roff_italic(printed_text(word)) + "]...\\&");
  return out;
}

class ManPage : DocumentWriter {
 public:
  // The page of the program, or (command given) of one of its commands, whose options the
  // program's DocProgram of the command holds; whole is the program's.
  ManPage(const DocProgram &whole, const CommandProgram *command = nullptr)
      : whole_(whole), program_(command ? command->program : whole), command_(command) {
    for (const HelpEntry &entry : program_.help.entries())
      if (entry.kind == HelpEntryKind::option_line) parts_[entry.option] = &entry.parts;
    if (!command) commands_ = command_programs(whole);
  }

  std::string write() {
    const ModelView &view = whole_.view;
    package_ = view.package() ? printed_text(*view.package()) : program_.name;
    version_ = view.version() ? printed_text(*view.version()) : "";
    const std::string title = command_ ? program_.name + "-" + command_->command.name : program_.name;
    out_ += ".\\\" The man page of " +
            roff_comment(command_ ? program_.name + " " + command_->command.name : program_.name) +
            ", written by argwright-doc from " + roff_comment(program_.source) +
            ":\n.\\\" edit the description, not this file.\n";
    out_ += ".TH " + roff_argument(to_upper(title)) + " 1 " + roff_argument(program_.date, true) + " " +
            roff_argument(version_.empty() ? package_ : package_ + " " + version_) + " " +
            roff_argument("User Commands") + "\n";
    if (command_) {
      name_part(title, command_summary(command_->command).empty()
                           ? "the " + command_->command.name + " command of " + program_.name
                           : command_summary(command_->command));
      out_ += ".SH SYNOPSIS\n.B " + roff_argument(program_.name + " " + command_->command.name) + "\n" +
              roff_lines(command_usage(command_->command));
      command_texts(".SH DESCRIPTION\n", ".PP");
      options();
      hidden();
      environment();
      out_ += ".SH \"SEE ALSO\"\n" + roff_lines(roff_bold(program_.name) + "(1)");
      return out_;
    }
    std::vector<BuiltinPart> parts = document_parts(*this);
    if (program_.command_pages && !commands_.empty()) parts.push_back({"SEE ALSO", [&] { return see_also(); }});
    write_parts(
        program_.sections, parts, [&](const ExtraSection &section, bool heading) { extra(section, heading); },
        !commands_.empty());
    return out_;
  }

 private:
  // The command's description and details, as paragraphs after the head, the first without a
  // request, the others after it.
  void command_texts(const std::string &head, const char *request) {
    std::string text;
    if (command_->command.description) text = printed_text(*command_->command.description);
    if (command_->command.details) text += "\n\n" + printed_text(*command_->command.details);
    if (!paragraphs(text).empty()) out_ += head + paragraphs_roff(text, request, false);
  }

  // Each command: its name and usage, its texts, and its options as the part OPTIONS shows
  // them, indented.
  bool commands() override {
    if (commands_.empty()) return false;
    out_ += ".SH COMMANDS\n";
    for (const std::unique_ptr<CommandProgram> &command : commands_) {
      ManPage page(whole_, command.get());
      page.nested_ = true;
      page.out_ += ".TP\n" + roff_bold(command->command.name) + " " + command_usage(command->command) + "\n";
      page.command_texts("", ".IP");
      page.reference_ = build_reference(page.program_);
      if (!page.reference_.items.empty() || !page.reference_.hidden.empty()) {
        page.out_ += ".RS\n";
        page.option_items();
        page.hidden();
        page.out_ += ".RE\n";
      }
      out_ += page.out_;
    }
    return true;
  }

  bool see_also() {
    out_ += ".SH \"SEE ALSO\"\n";
    std::string pages;
    for (const std::unique_ptr<CommandProgram> &command : commands_)
      pages += (pages.empty() ? "" : ", ") + roff_bold(program_.name + "-" + command->command.name) + "(1)";
    out_ += roff_lines(pages);
    return true;
  }

  bool version() override {
    if (version_.empty()) return false;
    out_ += ".SH VERSION\n" + roff_lines(roff_escape(package_ + " " + version_));
    if (program_.view.versiontext()) out_ += paragraphs_roff(printed_text(*program_.view.versiontext()), ".PP");
    return true;
  }

  // The variables the options take their values from, one tagged paragraph each.
  bool environment() override {
    const std::vector<EnvEntry> entries = env_entries(program_);
    if (entries.empty()) return false;
    out_ += ".SH ENVIRONMENT\n";
    for (const EnvEntry &e : entries)
      out_ += ".TP\n" + roff_bold(e.name) + "\n" +
              roff_lines("The value of " + roff_bold("--" + e.long_name) + roff_escape(e.sentence));
    return true;
  }

  // A section of the --sections file: its paragraphs filled, its examples line by line as
  // written, indented; after its own heading the first block needs no paragraph request.
  void extra(const ExtraSection &section, bool heading) {
    if (heading) out_ += ".SH " + roff_argument(to_upper(section.name)) + "\n";
    bool first = heading;
    for (const ExtraBlock &block : section.blocks) {
      if (!first) out_ += ".PP\n";
      first = false;
      if (!block.example) {
        std::string text;
        for (const std::string &line : block.lines) text += (text.empty() ? "" : " ") + line;
        out_ += roff_lines(roff_escape(text));
        continue;
      }
      out_ += ".RS 4\n.EX\n";
      for (const std::string &line : block.lines) {
        const std::string text = roff_escape(line);
        out_ += (text.empty() || text[0] == '.' || text[0] == '\'' ? "\\&" : "") + text + "\n";
      }
      out_ += ".EE\n.RE\n";
    }
  }

  bool name() override {
    const ModelView &view = program_.view;
    std::string summary;
    if (view.purpose()) summary = one_line(printed_text(*view.purpose()));
    if (summary.empty() && view.description()) summary = one_line(printed_text(*view.description()));
    if (summary.empty()) summary = "the " + program_.name + " command";
    name_part(program_.name, summary);
    return true;
  }

  void name_part(const std::string &title, const std::string &summary) {
    out_ += ".SH NAME\n" + roff_lines(roff_escape(title) + " \\- " + roff_escape(summary));
  }

  bool synopsis() override {
    const ModelView &view = program_.view;
    out_ += ".SH SYNOPSIS\n";
    if (view.usage()) {
      // The description's own usage text, line by line.
      out_ += broken_lines(escaped(text_lines(printed_text(*view.usage()))));
      return true;
    }
    std::vector<std::string> main;
    if (program_.settings.long_help) {
      append_forms(
          view.options(), [](const argwright_option &o) { return !o.mode_name; }, main);
    } else {
      main.push_back("[" + roff_italic("OPTIONS") + "]...\\&");
    }
    // \& after the dots: no sentence ends there, so no wider space follows.
    if (program_.settings.unnamed_options)
      main.push_back("[" + roff_italic(printed_text(*program_.settings.unnamed_options)) + "]...\\&");
    form(main);
    if (!program_.settings.long_help) return true;
    for (const auto &mode : view.mode_options()) {
      std::vector<std::string> words;
      append_forms(
          mode.second, [](const argwright_option &) { return true; }, words);
      out_ += ".br\n";
      form(words);
    }
    return true;
  }

  // The usage forms of the options that are shown and pass the filter, required ones first.
  template <typename Filter>
  void append_forms(const std::vector<const argwright_option *> &options, Filter keep,
                    std::vector<std::string> &words) {
    for (int required = 1; required >= 0; --required)
      for (const argwright_option *opt : options) {
        auto parts = parts_.find(opt);
        if (opt->is_hidden || (opt->is_required != 0) != (required != 0) || !keep(*opt) || parts == parts_.end())
          continue;
        words.push_back(usage_form(*parts->second, required));
      }
  }

  void form(const std::vector<std::string> &words) {
    out_ += ".B " + roff_argument(program_.name) + "\n";
    for (const std::string &word : words) out_ += roff_lines(word);
  }

  bool description() override {
    const ModelView &view = program_.view;
    if (!view.purpose() && !view.description()) return false;
    out_ += ".SH DESCRIPTION\n";
    std::string text;
    if (view.purpose()) text = printed_text(*view.purpose());
    if (view.description()) text += "\n\n" + printed_text(*view.description());
    out_ += paragraphs_roff(text, ".PP", false);
    return true;
  }

  bool options() override {
    reference_ = build_reference(program_);
    return option_items();
  }

  // The options of the reference (built first); under a command of the page COMMANDS a heading
  // is a paragraph in bold, as a subsection there would end the command's item.
  bool option_items() {
    const Reference &ref = reference_;
    if (!ref.items.empty() && !nested_) out_ += ".SH OPTIONS\n";
    for (const ReferenceItem &item : ref.items) {
      switch (item.kind) {
        case ReferenceItem::heading: {
          std::string title = item.name;
          if (item.heading_kind == HelpEntryKind::group_heading) title = "Group: " + title;
          if (item.heading_kind == HelpEntryKind::mode_heading) title = "Mode: " + title;
          if (nested_)
            out_ += ".PP\n" + roff_lines(roff_bold(title));
          else
            out_ += ".SS " + roff_argument(title) + "\n";
          out_ += paragraphs_roff(item.body, ".PP", nested_);
          break;
        }
        case ReferenceItem::text:
          out_ += paragraphs_roff(item.body, ".PP");
          break;
        case ReferenceItem::option_entry:
          option(item.option);
          break;
      }
    }
    return !ref.items.empty();
  }

  bool hidden() override {
    if (reference_.hidden.empty()) return false;
    out_ += nested_ ? ".PP\n" : ".SH \"HIDDEN OPTIONS\"\n";
    out_ += roff_lines(roff_escape("The help leaves these options out."));
    for (const ReferenceOption &opt : reference_.hidden) option(opt);
    return true;
  }

  void option(const ReferenceOption &opt) {
    const HelpOptionParts &parts = opt.line->parts;
    std::string head;
    if (parts.letter) head += roff_bold(std::string("-") + parts.letter) + ", ";
    head += roff_bold("--" + parts.long_name);
    if (parts.negatable) head += ", " + roff_bold("--no-" + parts.long_name);
    if (!parts.placeholder.empty())
      head +=
          parts.arg_optional ? "[=" + roff_italic(parts.placeholder) + "]" : "=" + roff_italic(parts.placeholder);
    std::vector<std::string> lines = escaped(text_lines(parts.description));
    if (lines.empty()) lines.emplace_back();
    std::string &text = lines.back();
    // A value that is empty or holds a blank or a comma is quoted, so that the list reads as one.
    const std::string extra = values_and_default(*opt.line->option, [](const std::string &value) {
      if (value.empty() || value.find_first_of(" ,") != std::string::npos)
        return kRoffNoHyphen + roff_italic("\"" + value + "\"");
      return kRoffNoHyphen + roff_italic(value);
    });
    if (!extra.empty()) text += " (" + extra + ")";
    if (!parts.required_marker.empty()) text += " " + roff_escape(parts.required_marker);
    out_ += ".TP\n" + head + "\n" + broken_lines(lines);
    for (const std::string &details : opt.details) out_ += paragraphs_roff(details, ".IP");
  }

  const DocProgram &whole_;    // the program
  const DocProgram &program_;  // the program or the command whose page this is
  const CommandProgram *command_;
  std::vector<std::unique_ptr<CommandProgram>> commands_;  // the program's page: its commands
  bool nested_ = false;                                    // the options of a command under COMMANDS
  std::string package_, version_;                          // of the program, as the title line shows them
  std::map<const argwright_option *, const HelpOptionParts *> parts_;
  Reference reference_;  // built by options(), its hidden part written by hidden()
  std::string out_;
};

}  // namespace

std::string write_man(const DocProgram &program) { return ManPage(program).write(); }

std::string write_command_man(const DocProgram &program, const CommandProgram &command) {
  return ManPage(program, &command).write();
}
