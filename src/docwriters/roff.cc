// Text in roff.
#include "roff.h"

#include <cstdio>

namespace {

// The code point of the UTF-8 sequence at text[i], its length in len; -1 for a byte that
// starts no valid sequence (len 1).
long decode_utf8(const std::string &text, size_t i, size_t &len) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  len = 1;
  int follow;
  long code;
  if (c < 0x80) return c;
  // A lead byte of 0xC0 or 0xC1 could only begin an overlong form, so two-byte sequences start at
  // 0xC2.
  if (c >= 0xC2 && c <= 0xDF) {
    follow = 1;
    code = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    follow = 2;
    code = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    follow = 3;
    code = c & 0x07;
  } else {
    return -1;
  }
  for (int k = 1; k <= follow; ++k) {
    // A sequence cut off by the end of the text fails with len still 1, so the caller passes over
    // the lead byte alone and decodes again from the next one.
    if (i + k >= text.size()) return -1;
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return -1;
    // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are no characters.
  if ((follow == 2 && code < 0x800) || (follow == 3 && code < 0x10000) || code > 0x10FFFF ||
      (code >= 0xD800 && code <= 0xDFFF))
    return -1;
  len = static_cast<size_t>(follow) + 1;
  return code;
}

}  // namespace

std::string roff_escape(const std::string &text, bool plain_dashes) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size();) {
    size_t len;
    const long code = decode_utf8(text, i, len);
    i += len;
    if (code == '\\') {
      out += "\\e";
    } else if (code == '-' && !plain_dashes) {
      out += "\\-";
    } else if (code >= 0 && (code < 0x20 || code == 0x7F)) {
      out += ' ';
    } else if (code >= 0 && code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0) {
      out += '?';
    } else {
      char buf[24];
      // At least four hex digits, so U+00E9 becomes \[u00E9]; the longest result, \[u10FFFF], fits
      // the buffer easily.
      std::snprintf(buf, sizeof buf, "\\[u%04lX]", code);
      out += buf;
    }
  }
  return out;
}

std::string roff_argument(const std::string &text, bool plain_dashes) {
  std::string out = "\"";
  // Quotes are replaced after the escaping; done before it, the backslash of \(dq would itself
  // turn into \e.
  for (char c : roff_escape(text, plain_dashes)) {
    if (c == '"')
      out += "\\(dq";
    else
      out += c;
  }
  return out + "\"";
}

std::string roff_lines(const std::string &roff_text) {
  const size_t width = 80;
  std::string out, line;
  auto flush = [&] {
    if (line.empty()) return;
    if (line[0] == '.' || line[0] == '\'') out += "\\&";
    out += line + "\n";
    line.clear();
  };
  size_t i = 0;
  while (i < roff_text.size()) {
    // A word and the blanks before it; blanks at a line's start or end vanish.
    size_t blanks = i;
    while (blanks < roff_text.size() && roff_text[blanks] == ' ') ++blanks;
    size_t end = blanks;
    while (end < roff_text.size() && roff_text[end] != ' ') ++end;
    // Only blanks were left, and they are dropped.
    if (blanks == end) break;
    const std::string word = roff_text.substr(blanks, end - blanks);
    const std::string gap = roff_text.substr(i, blanks - i);
    // The 2 keeps room for the \& that flush may put in front: 70 bytes, one blank and a word of 7
    // still fit, a word of 8 starts a new line. A word too long for any line gets one of its own,
    // unbroken.
    if (!line.empty() && line.size() + gap.size() + word.size() + 2 > width) flush();
    line += (line.empty() ? "" : gap) + word;
    i = end;
  }
  flush();
  return out;
}
