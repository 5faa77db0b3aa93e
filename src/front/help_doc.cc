// The help document.
#include "help_doc.h"

#include <array>
#include <cstring>
#include <utility>

#include "argsdef.h"
#include "bug.h"
#include "text_utils.h"

namespace {

constexpr std::array<HelpVariant, 3> kVariants = {HELP_PLAIN, HELP_FULL, HELP_DETAILED};

// A text of the description's form (C-literal content with real line breaks) as printed:
// backslash-n and backslash-quote turned into their characters. Every other backslash
// sequence stays as written (backslash-backslash as two characters).
std::string printed(const std::string &text) {
  size_t i = text.find('\\');
  if (i == std::string::npos) return text;
  std::string out(text, 0, i);
  out.reserve(text.size());
  for (; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == 'n' || text[i + 1] == '"')
        out += text[i + 1] == 'n' ? '\n' : '"';
      else
        out.append(text, i, 2);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The document is laid out in the description's form, whose columns are those of the C
// literals, and printed() only afterwards: see the header.
std::string wrapped(unsigned from_column, unsigned extra_indent, const std::string &text) {
  std::string out;
  wrap_text(out, from_column, extra_indent, text);
  return out;
}

std::string placeholder(const argwright_option &opt) {
  if (opt.type_label) return *opt.type_label;
  const char *name = option_kind(opt.kind).placeholder;
  return name ? name : "";
}

// The widest option part of all options, hidden ones included, but at most 32.
unsigned help_description_column(const ModelView &view) {
  unsigned column = 0;
  for (const argwright_option *opt : view.options()) {
    unsigned width = 10 + static_cast<unsigned>(opt->long_name->size());
    if (opt->negatable) width += 5;  // "[no-]"
    if (takes_argument(*opt)) {
      width += static_cast<unsigned>(placeholder(*opt).size()) + 1;
      if (opt->arg_optional) width += 2;
    }
    if (width > column) column = width;
  }
  return column > 32 ? 32 : column;
}

opt_text default_text(const argwright_option &opt) {
  if (takes_argument(opt) && opt.default_value) return "`" + *opt.default_value + "'";
  if (option_kind(opt.kind).family == KindFamily::flag) return std::string(opt.flag_default == 1 ? "on" : "off");
  return std::nullopt;
}

// The description part of an option line: the description, the accepted values and the
// default in parentheses, the marker and the environment variable, wrapped from the
// description column with continuation lines two columns further in.
void generate_help_desc_print(std::string &out, unsigned desc_column, const std::string &description,
                              const opt_text &default_text, const std::string &values, const std::string &marker,
                              const opt_text &env_name) {
  std::string text = description;
  if (default_text || !values.empty()) {
    text += "  (";
    if (!values.empty()) {
      text += "possible values=" + values;
      if (default_text) text += " ";
    }
    if (default_text) text += "default=" + *default_text;
    text += ")";
  }
  if (!marker.empty()) text += " " + marker;
  if (env_name) text += "  [env: " + *env_name + "]";
  wrap_text(out, desc_column, 2, text);
}

// The option line, in the description's form.
std::string option_line(const argwright_option &opt, unsigned desc_column, const std::string &marker) {
  std::string line = "  ";
  if (opt.short_name) {
    line += '-';
    line += opt.short_name;
    line += ", ";
  } else {
    line += "    ";
  }
  line += "--";
  if (opt.negatable) line += "[no-]";
  line += *opt.long_name;
  if (takes_argument(opt)) {
    if (opt.arg_optional) line += "[";
    line += "=" + placeholder(opt);
    if (opt.arg_optional) line += "]";
  }
  if (line.size() < 32 && line.size() < desc_column)
    line.append(desc_column - line.size(), ' ');
  else
    line += "\n" + std::string(32, ' ');

  const std::string values = opt.accepted_values ? opt.accepted_values->toString(true) : "";
  generate_help_desc_print(line, desc_column, *opt.description, default_text(opt), values, marker, opt.env_name);
  return line;
}

HelpOptionParts option_parts(const argwright_option &opt, const std::string &marker) {
  HelpOptionParts parts;
  parts.letter = opt.short_name;
  parts.long_name = printed(*opt.long_name);
  parts.negatable = opt.negatable;
  if (takes_argument(opt)) {
    parts.placeholder = printed(placeholder(opt));
    parts.arg_optional = opt.arg_optional;
  }
  parts.description = printed(*opt.description);
  if (opt_text def = default_text(opt)) parts.default_text = printed(*def);
  if (opt.accepted_values) parts.possible_values = printed(opt.accepted_values->toString(true));
  parts.required_marker = printed(marker);
  if (opt.env_name) parts.env_name = *opt.env_name;
  return parts;
}

// The options' usage forms, in the description's form.
void generate_option_usage_string(const argwright_option &opt, std::string &out) {
  if (opt.kind < 0 || opt.kind >= ARG_KIND_COUNT) ARGWRIGHT_BUG();
  out += " ";
  if (!opt.is_required) out += "[";
  if (!takes_argument(opt)) {
    if (opt.short_name) out += std::string("-") + opt.short_name + "|";
    out += "--" + std::string(opt.negatable ? "[no-]" : "") + *opt.long_name;
  } else {
    if (opt.short_name) out += std::string("-") + opt.short_name + placeholder(opt) + "|";
    out += "--" + *opt.long_name + "=" + placeholder(opt);
  }
  if (!opt.is_required) out += "]";
}

// The usage forms of the options that pass the filter, required ones first.
template <typename Filter>
void append_usage_forms(const std::vector<const argwright_option *> &options, Filter keep, std::string &line) {
  for (const argwright_option *opt : options)
    if (opt->is_required && keep(*opt)) generate_option_usage_string(*opt, line);
  for (const argwright_option *opt : options)
    if (!opt->is_required && keep(*opt)) generate_option_usage_string(*opt, line);
}

std::string usage_text(const ModelView &view, const HelpSettings &settings) {
  if (view.usage()) return wrapped(0, 0, *view.usage());

  std::string line = view.package().value_or("");
  if (settings.long_help)
    append_usage_forms(
        view.options(), [](const argwright_option &o) { return !o.is_hidden && !o.mode_name; }, line);
  else
    line += " [OPTIONS]...";
  // The words after the global options of a program built around commands are the command's.
  if (view.has_commands())
    line += settings.command_optional ? " [COMMAND [ARGS]...]" : " COMMAND [ARGS]...";
  else if (settings.unnamed_options)
    line += " [" + *settings.unnamed_options + "]...";
  std::string usage = wrapped(7, 2, line);

  if (settings.long_help && view.has_options_with_mode()) {
    for (const auto &mode : view.mode_options()) {
      std::string mode_line = view.package().value_or("");
      append_usage_forms(
          mode.second, [](const argwright_option &o) { return !o.is_hidden; }, mode_line);
      usage += "\n  or : " + wrapped(7, 2, mode_line);
    }
  }
  return usage;
}

// Lays the entries out: the help of every variant, option by option, with the state each
// variant keeps (the last section it headed, whether an option line came before). At each
// place the variants that write the same text there share one entry.
class Layout {
 public:
  Layout(std::vector<HelpEntry> &entries, const HelpSettings &settings) : entries_(entries) {
    for (size_t i = 0; i < kVariants.size(); ++i) {
      state_[i].show_hidden = !settings.strict_hidden && kVariants[i] != HELP_PLAIN;
      state_[i].show_details = kVariants[i] == HELP_DETAILED;
    }
  }

  void add(const argwright_option &opt, unsigned desc_column, const std::string &marker) {
    std::array<bool, 3> shown;
    for (size_t i = 0; i < shown.size(); ++i) shown[i] = !opt.is_hidden || state_[i].show_hidden;

    // A hidden option without texts opens no section in a variant that does not show it: the
    // heading waits for the next shown option of the section.
    std::array<bool, 3> opens{};
    for (size_t i = 0; i < kVariants.size(); ++i)
      opens[i] = opt.section_name && state_[i].last_section != opt.section_name &&
                 (shown[i] || opt.leading_text || opt.trailing_text);
    if (opens[0] || opens[1] || opens[2]) {
      const std::string title = wrapped(0, 0, *opt.section_name + ":");
      const std::string after_line = "\n" + title;
      const std::string description =
          opt.section_description ? "  " + wrapped(2, 0, *opt.section_description) : std::string();
      Texts headings{}, descriptions{};
      for (size_t i = 0; i < kVariants.size(); ++i) {
        if (!opens[i]) continue;
        headings[i] = state_[i].option_line_before ? &after_line : &title;
        if (opt.section_description) descriptions[i] = &description;
        state_[i].last_section = opt.section_name;
      }
      HelpEntry entry = entry_for(opt);
      entry.name = printed(*opt.section_name);
      if (opt.section_description) entry.body = printed(*opt.section_description);
      place(entry, HelpEntryKind::section_heading, headings);
      place(std::move(entry), HelpEntryKind::section_description, descriptions);
    }

    // Group and mode headings stand where the option stands, in every variant.
    heading(opt, HelpEntryKind::group_heading, " Group: ", opt.group_name, opt.group_description, last_group_);
    heading(opt, HelpEntryKind::mode_heading, " Mode: ", opt.mode_name, opt.mode_description, last_mode_);

    free_text(opt, HelpEntryKind::leading_text, opt.leading_text);

    Texts lines{};
    const std::string line = option_line(opt, desc_column, marker);
    for (size_t i = 0; i < kVariants.size(); ++i) {
      if (!shown[i]) continue;
      lines[i] = &line;
      state_[i].option_line_before = true;
    }
    HelpEntry entry = entry_for(opt);
    entry.parts = option_parts(opt, marker);
    place(std::move(entry), HelpEntryKind::option_line, lines);

    if (opt.details_text) {
      const std::string text = "  " + wrapped(2, 0, *opt.details_text);
      Texts details{};
      for (size_t i = 0; i < kVariants.size(); ++i)
        if (state_[i].show_details && shown[i]) details[i] = &text;
      HelpEntry details_entry = entry_for(opt);
      details_entry.body = printed(*opt.details_text);
      place(std::move(details_entry), HelpEntryKind::details, details);
    }

    free_text(opt, HelpEntryKind::trailing_text, opt.trailing_text);
  }

 private:
  using Texts = std::array<const std::string *, 3>;  // per variant, in the description's form; null: none

  struct Variant {
    bool show_hidden = false;
    bool show_details = false;
    opt_text last_section;
    bool option_line_before = false;
  };

  static HelpEntry entry_for(const argwright_option &opt) {
    HelpEntry entry;
    entry.option = &opt;
    entry.hidden = opt.is_hidden;
    return entry;
  }

  // One entry for every distinct text of the variants at this place.
  void place(HelpEntry entry, HelpEntryKind kind, const Texts &texts) {
    entry.kind = kind;
    std::array<bool, 3> done{};
    for (size_t i = 0; i < texts.size(); ++i) {
      if (!texts[i] || done[i]) continue;
      entry.variants = 0;
      bool last = true;
      for (size_t j = i; j < texts.size(); ++j) {
        if (texts[j] && *texts[j] == *texts[i]) {
          entry.variants |= kVariants[j];
          done[j] = true;
        } else if (texts[j]) {
          last = false;
        }
      }
      entry.text = printed(*texts[i]);
      if (last) {
        entries_.push_back(std::move(entry));
        return;
      }
      entries_.push_back(entry);
    }
  }

  // Every variant holds a heading, whether or not it shows the option.
  void heading(const argwright_option &opt, HelpEntryKind kind, const char *word, const opt_text &name,
               const opt_text &description, opt_text &last) {
    if (!name || last == name) return;
    last = name;
    std::string text = "\n" + std::string(word) + *name;
    if (!description->empty()) text += "\n  " + wrapped(2, 0, *description);
    HelpEntry entry = entry_for(opt);
    entry.name = printed(*name);
    entry.body = printed(*description);
    place(std::move(entry), kind, {&text, &text, &text});
  }

  void free_text(const argwright_option &opt, HelpEntryKind kind, const opt_text &text) {
    if (!text) return;
    const std::string laid_out = wrapped(0, 0, *text);
    HelpEntry entry = entry_for(opt);
    entry.body = printed(*text);
    place(std::move(entry), kind, {&laid_out, &laid_out, &laid_out});
  }

  std::vector<HelpEntry> &entries_;
  std::array<Variant, 3> state_;
  opt_text last_group_, last_mode_;
};

}  // namespace

HelpDocument::HelpDocument(const ModelView &view, const HelpSettings &settings)
    : options_(view.options()), description_column_(help_description_column(view)) {
  entries_.reserve(2 * view.options().size());
  Layout layout(entries_, settings);
  for (const argwright_option *opt : view.options()) {
    const std::string marker = opt->is_required ? settings.required_marker.value_or("") : "";
    layout.add(*opt, description_column_, marker);
  }
  usage_ = printed(usage_text(view, settings));
  if (view.purpose()) purpose_ = printed(wrapped(0, 0, *view.purpose()));
  if (view.description()) description_ = printed(wrapped(0, 0, *view.description()));
  if (view.versiontext()) versiontext_ = printed(wrapped(0, 0, *view.versiontext()));
}

HelpVariant HelpDocument::variant(bool show_hidden, bool show_details) {
  return show_details ? HELP_DETAILED : show_hidden ? HELP_FULL : HELP_PLAIN;
}

std::vector<std::string> HelpDocument::lines(HelpVariant variant) const {
  std::vector<std::string> out;
  for (const HelpEntry &entry : entries_)
    if (entry.variants & variant) out.push_back(entry.text);
  return out;
}

std::vector<int> HelpDocument::option_lines(HelpVariant variant) const {
  std::vector<int> index(options_.size(), -1);
  int line = 0;
  size_t option = 0;
  for (const HelpEntry &entry : entries_) {
    if (!(entry.variants & variant)) continue;
    if (entry.kind == HelpEntryKind::option_line) {
      while (option < options_.size() && options_[option] != entry.option) ++option;
      if (option < options_.size()) index[option] = line;
    }
    ++line;
  }
  return index;
}

std::string printed_text(const std::string &text) { return printed(text); }

std::string c_help_literal(const std::string &text) {
  // Most lines hold neither character.
  if (!std::memchr(text.data(), '\n', text.size()) && !std::memchr(text.data(), '"', text.size())) return text;
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"')
      out += "\\\"";
    else
      out += c;
  }
  return out;
}

std::vector<std::string> command_usage_placeholders(const Command &command) {
  std::vector<std::string> words = {"OPTIONS"};
  if (command.type_label) words.push_back(*command.type_label);
  return words;
}
