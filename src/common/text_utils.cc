// Text utilities.
#include "text_utils.h"

#include <cctype>
#include <string_view>

namespace {

// Replaces one character by one, so the length stays the same and different names can end up
// equal: "a-b" and "a.b" both give "a_b".
std::string replace_chars(const std::string &text, std::string_view chars) {
  std::string result = text;
  for (char &c : result)
    if (chars.find(c) != std::string_view::npos) c = '_';
  return result;
}

bool is_line_break(char c) { return c == '\r' || c == '\n'; }

// Expects out to have reached from_column already: the first word is measured from there and gets
// no indent.
void wrap(std::string &out, unsigned from_column, unsigned extra_indent, const std::string &text,
          std::string_view line_break) {
  const unsigned continuation = from_column + extra_indent;
  const std::string indent(continuation, ' ');
  std::string wrapped;
  std::string word;
  unsigned column = from_column;
  std::string::size_type pos = 0;
  const std::string::size_type len = text.size();
  while (pos < len) {
    if (is_line_break(text[pos])) {
      while (pos < len && is_line_break(text[pos])) {
        wrapped += line_break;
        ++pos;
      }
      // The indent follows a whole run of breaks, so empty lines carry no blanks and a text that
      // ends in breaks gets no indent after them.
      if (pos == len) break;
      wrapped += indent;
      column = continuation;
      continue;
    }
    // A word is its leading blanks plus its non-blank characters; the blank that ends it
    // starts the next word.
    word.clear();
    // Takes one character before any test, so pos always advances; "ab  cd" splits into "ab" and "
    // cd".
    do {
      word += text[pos++];
      ++column;
    } while (pos < len && !is_line_break(text[pos]) && !(text[pos] == ' ' && word.back() != ' '));
    // column already includes the word: a line of 79 characters stays, one of 80 moves the word
    // down.
    if (column <= 79) {
      wrapped += word;
    } else {
      // A word of blanks alone has nothing to find and moves with its blanks.
      std::string::size_type first = word.find_first_not_of(' ');
      if (first != std::string::npos) word.erase(0, first);
      wrapped += line_break;
      wrapped += indent;
      wrapped += word;
      // Counted after the blanks are erased. A word too long for any line still goes out whole,
      // and the next one wraps again.
      column = continuation + static_cast<unsigned>(word.size());
    }
  }
  out += wrapped;
}

}  // namespace

std::string canonize_names(const std::string &text) { return replace_chars(text, "-./"); }

std::string canonize_name(const std::string &name) { return replace_chars(name, "-. /"); }

// The result can be longer than the name: "-a+b" gives "MINUS_aPLUS_b".
std::string canonize_enum(const std::string &name) {
  std::string result;
  result.reserve(name.size());
  for (char c : name) {
    if (c == '-')
      result += "MINUS_";
    else if (c == '+')
      result += "PLUS_";
    else
      result += c;
  }
  return result;
}

std::string c_identifier(const std::string &name) {
  std::string result = name;
  // Byte-wise and ASCII-only on purpose: the generated C must not depend on a locale.
  for (char &c : result)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
  return result;
}

std::string to_upper(const std::string &text) {
  std::string result = text;
  // The cast keeps bytes above 127 from reaching toupper as negative values, which is undefined.
  for (char &c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::string strip_path(const std::string &path) {
  std::string::size_type pos = path.rfind('/');
  // Backslashes count only when there is no '/': "a/b\c" gives "b\c".
  if (pos == std::string::npos) pos = path.rfind('\\');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

void wrap_text(std::string &out, unsigned from_column, unsigned extra_indent, const std::string &text) {
  wrap(out, from_column, extra_indent, text, "\n");
}

std::string create_filename(const std::string &base, const std::string &ext) { return base + "." + ext; }
