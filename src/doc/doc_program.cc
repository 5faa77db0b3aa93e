// Helpers the writers of argwright-doc share.
#include "doc_program.h"

#include "argsdef.h"

namespace {

// The carriage return counts as blank, so an empty line that ends in "\r\n" still separates
// paragraphs. The newline is left out because paragraphs has already cut there.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string trimmed(const std::string &line) {
  size_t start = 0, end = line.size();
  while (start < end && is_blank(line[start])) ++start;
  while (end > start && is_blank(line[end - 1])) --end;
  return line.substr(start, end - start);
}

}  // namespace

std::vector<std::string> paragraphs(const std::string &text) {
  std::vector<std::string> out;
  std::string current;
  size_t start = 0;
  // With <= a text that ends in a newline yields one last empty line, which closes the paragraph.
  // The loop still ends, because start then becomes size + 1. "a\n b\n\nc" gives "a b" and "c".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmed(text.substr(start, end - start));
    if (line.empty()) {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += (current.empty() ? "" : " ") + line;
    }
    start = end + 1;
  }
  // A text without a final newline ends with its last paragraph still open.
  if (!current.empty()) out.push_back(current);
  return out;
}

std::string one_line(const std::string &text) {
  std::string out;
  for (const std::string &paragraph : paragraphs(text)) out += (out.empty() ? "" : " ") + paragraph;
  return out;
}

std::vector<std::string> printed_values(const argwright_option &opt) {
  std::vector<std::string> values;
  if (opt.accepted_values)
    for (const std::string &value : *opt.accepted_values) values.push_back(printed_text(value));
  return values;
}

bool takes_argument(const argwright_option &opt) { return opt.kind != ARG_NO && opt.kind != ARG_FLAG; }

// A flag is handled first and so has a default in every case: 1 is "on" and any other value "off".
opt_text printed_default(const argwright_option &opt) {
  if (opt.kind == ARG_FLAG) return std::string(opt.flag_default == 1 ? "on" : "off");
  if (takes_argument(opt) && opt.default_value) return printed_text(*opt.default_value);
  return std::nullopt;
}
