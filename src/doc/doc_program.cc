// Helpers the writers of argwright-doc share.
#include "doc_program.h"

#include <cctype>
#include <cstring>

#include "argsdef.h"
#include "gm_private.h"

namespace {

// A newline is not among the blanks because the callers cut the text at newlines first. The
// carriage return is, so a line ending in CR LF loses its CR and a line holding just a CR counts
// as empty.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A line of blanks alone gives the empty string, since start then meets end; paragraphs() relies
// on that to find its breaks.
std::string trimmed(const std::string &line) {
  size_t start = 0, end = line.size();
  while (start < end && is_blank(line[start])) ++start;
  while (end > start && is_blank(line[end - 1])) --end;
  return line.substr(start, end - start);
}

// A character as UTF-8, as the compiler writes a \u or \U name into a narrow literal.
std::string utf8(unsigned long code) {
  // The ranges give one to four bytes: the first byte carries the length mark and the top bits,
  // the others six bits each under 0x80. For example 0xE9 becomes C3 A9, 0x20AC becomes E2 82 AC
  // and 0x1F600 becomes F0 9F 98 80.
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// The escapes of one letter and the characters they stand for.
constexpr char kLetterEscapes[] = "abfnrtv";
// Runs parallel to kLetterEscapes: the position of a letter there is the position of its character
// here, so both must be changed together.
constexpr char kLetterValues[] = "\a\b\f\n\r\t\v";

}  // namespace

std::vector<std::vector<std::string>> paragraphs(const std::string &text) {
  std::vector<std::vector<std::string>> out;
  std::vector<std::string> current;
  size_t start = 0;
  // The <= allows one last pass with start at the end of the text, which takes an empty line there
  // and ends the loop with start = size + 1.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = trimmed(text.substr(start, end - start));
    if (line.empty()) {
      // Several empty lines in a row, or empty lines at the start, add no empty paragraph.
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current.push_back(std::move(line));
    }
    start = end + 1;
  }
  // A text that does not end in a newline leaves its last paragraph here.
  if (!current.empty()) out.push_back(current);
  return out;
}

std::vector<std::string> text_lines(const std::string &text) {
  std::vector<std::string> lines;
  for (const std::vector<std::string> &paragraph : paragraphs(text))
    lines.insert(lines.end(), paragraph.begin(), paragraph.end());
  return lines;
}

std::string one_line(const std::string &text) {
  std::string out;
  // No line from text_lines() is empty, so out is empty just before the first one and no blank is
  // put in front.
  for (const std::string &line : text_lines(text)) out += (out.empty() ? "" : " ") + line;
  return out;
}

std::string program_text(const std::string &text) {
  // The C writer's own rewriting says which sequences stay escapes: the literal it writes
  // holds only escapes that standard C reads.
  const std::string literal = with_c_escapes("\"" + text + "\"");
  std::string out;
  // The loop runs from 1 to the character before the last, which leaves out the two enclosing
  // quotes.
  for (size_t i = 1; i + 1 < literal.size(); ++i) {
    if (literal[i] != '\\') {
      out += literal[i];
      continue;
    }
    const char c = literal[++i];
    if (c == '\n') continue;  // a line continued
    // The test of c comes first because strchr would find the terminating NUL of the table for a
    // zero character.
    if (const char *simple = c ? std::strchr(kLetterEscapes, c) : nullptr) {
      out += kLetterValues[simple - kLetterEscapes];
    } else if (c >= '0' && c <= '7') {
      unsigned value = 0;
      // Takes at most three octal digits, so \1012 gives 'A' (1*64 + 0*8 + 1 = 65) and then a
      // plain '2'.
      for (int n = 0; n < 3 && literal[i] >= '0' && literal[i] <= '7'; ++n) value = value * 8 + (literal[i++] - '0');
      // The digit loop ends one past the last digit; stepping back lets the outer ++i land on the
      // next character.
      --i;
      out += static_cast<char>(value);
    } else if (c == 'x' || c == 'u' || c == 'U') {
      unsigned long value = 0;
      const size_t most = c == 'x' ? std::string::npos : c == 'u' ? 4 : 8;
      size_t n = 0;
      // Looks one character ahead, so i ends on the last digit taken; the closing quote, being no
      // hex digit, ends the run at the latest.
      for (; n < most && std::isxdigit(static_cast<unsigned char>(literal[i + 1])); ++n, ++i)
        value = value * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(literal[i + 1]))
                                                            ? literal[i + 1] - '0'
                                                            : std::tolower(static_cast<unsigned char>(literal[i + 1])) - 'a' + 10);
      if (c == 'x')
        out += static_cast<char>(value);
      else
        out += utf8(value);
    } else {
      out += c;  // \\, \", \', \?
    }
  }
  return out;
}

std::vector<std::string> program_values(const argwright_option &opt) {
  std::vector<std::string> values;
  if (opt.accepted_values)
    for (const std::string &value : *opt.accepted_values) values.push_back(program_text(value));
  return values;
}

bool takes_argument(const argwright_option &opt) { return opt.kind != ARG_NO && opt.kind != ARG_FLAG; }

opt_text program_default(const argwright_option &opt) {
  // Flags need their own case, as takes_argument() is false for them and they would otherwise show
  // no default.
  if (opt.kind == ARG_FLAG) return std::string(opt.flag_default == 1 ? "on" : "off");
  if (takes_argument(opt) && opt.default_value) return program_text(*opt.default_value);
  return std::nullopt;
}
