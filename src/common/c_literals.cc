// The texts of C string literals.
#include "c_literals.h"

#include <cctype>
#include <cstring>

// The value of the hex digits of text from pos on, at most max of them; count gets how many.
namespace {

unsigned long hex_value(const std::string &text, std::size_t pos, std::size_t max, std::size_t &count) {
  unsigned long value = 0;
  for (count = 0; pos + count < text.size() && count < max && std::isxdigit(static_cast<unsigned char>(text[pos + count]));
       ++count)
    if (value <= 0x10FFFFul)  // enough to tell a byte or a character from what is beyond
      value = value * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(text[pos + count]))
                                                          ? text[pos + count] - '0'
                                                          : std::tolower(static_cast<unsigned char>(text[pos + count])) - 'a' + 10);
  return value;
}

}  // namespace

std::size_t c_escape_length(const std::string &text, std::size_t pos) {
  const char c = pos + 1 < text.size() ? text[pos + 1] : '\0';
  if (c != '\0' && std::strchr("'\"?\\abfnrtv\n", c)) return 2;
  if (c >= '0' && c <= '7') {
    std::size_t n = 1;
    unsigned value = static_cast<unsigned>(c - '0');
    while (n < 3 && pos + 1 + n < text.size() && text[pos + 1 + n] >= '0' && text[pos + 1 + n] <= '7')
      value = value * 8 + static_cast<unsigned>(text[pos + 1 + n++] - '0');
    return value <= 0377 ? n + 1 : 0;
  }
  std::size_t count;
  if (c == 'x') {
    unsigned long value = hex_value(text, pos + 2, std::string::npos, count);
    return count > 0 && value <= 0xFF ? count + 2 : 0;
  }
  if (c == 'u' || c == 'U') {
    const std::size_t digits = c == 'u' ? 4 : 8;
    unsigned long value = hex_value(text, pos + 2, digits, count);
    // A character name names no basic character (but $, @ and `), no surrogate, nothing beyond
    // the last character.
    const bool valid = count == digits && (value >= 0xA0 || value == 0x24 || value == 0x40 || value == 0x60) &&
                       (value < 0xD800 || value > 0xDFFF) && value <= 0x10FFFF;
    return valid ? digits + 2 : 0;
  }
  return 0;
}

std::string c_literal_text(const std::string &text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      if (next == 'e' || next == 'E') {
        out += "\\033";
        ++i;
      } else if (std::size_t length = c_escape_length(text, i)) {
        out.append(text, i, length);
        i += length - 1;
      } else {
        out += "\\\\";
      }
    } else if (c == '?' && i > 0 && text[i - 1] == '?' && next != '\0' && std::strchr("=(/)'<!>-", next)) {
      out += "\\?";
    } else {
      out += c;
    }
  }
  return out;
}
