// Name and text helpers of the generator.
#include "gm_utils.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "argsdef.h"
#include "globals.h"

namespace {

std::string replace_chars(const std::string &text, std::string_view chars) {
  std::string result = text;
  for (char &c : result)
    if (chars.find(c) != std::string_view::npos) c = '_';
  return result;
}

bool is_line_break(char c) { return c == '\r' || c == '\n'; }

template <typename Pred>
bool any_option(Pred pred) {
  return std::any_of(argwright_options.begin(), argwright_options.end(),
                     [&](const std::unique_ptr<argwright_option> &opt) { return pred(*opt); });
}

}  // namespace

std::string canonize_names(const std::string &text) { return replace_chars(text, "-./"); }

std::string canonize_name(const std::string &name) { return replace_chars(name, "-. /"); }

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
  for (char &c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::string strip_path(const std::string &path) {
  std::string::size_type pos = path.rfind('/');
  if (pos == std::string::npos) pos = path.rfind('\\');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

bool string_contains(const char *text, const std::string &pattern) {
  return text && std::string(text).find(pattern) != std::string::npos;
}

bool string_contains(const opt_text &text, const std::string &pattern) {
  return text && text->find(pattern) != std::string::npos;
}

int not_newlines(const std::string &text, int &count) {
  int n = 0;
  while (n < static_cast<int>(text.size()) && is_line_break(text[n])) ++n;
  count = n;
  return n;
}

void wrap_cstr(std::string &out, unsigned from_column, unsigned extra_indent, const std::string &text) {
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
        wrapped += "\\n";
        ++pos;
      }
      if (pos == len) break;
      wrapped += indent;
      column = continuation;
      continue;
    }
    // A word is its leading blanks plus its non-blank characters; the blank that ends it
    // starts the next word.
    word.clear();
    do {
      word += text[pos++];
      ++column;
    } while (pos < len && !is_line_break(text[pos]) && !(text[pos] == ' ' && word.back() != ' '));
    if (column <= 79) {
      wrapped += word;
    } else {
      std::string::size_type first = word.find_first_not_of(' ');
      if (first != std::string::npos) word.erase(0, first);
      wrapped += "\\n";
      wrapped += indent;
      wrapped += word;
      column = continuation + static_cast<unsigned>(word.size());
    }
  }
  out += wrapped;
}

bool has_multiple_options() {
  return any_option([](const argwright_option &o) { return o.is_multiple; });
}

bool has_multiple_options_with_type() {
  return any_option([](const argwright_option &o) { return o.is_multiple && o.kind != ARG_NO; });
}

// An option without an argument has no value, so its default has nowhere to go (and no
// union member to pass it in).
bool has_multiple_options_with_default() {
  return any_option([](const argwright_option &o) { return o.is_multiple && o.has_default && o.kind != ARG_NO; });
}

bool has_multiple_options_string() {
  return any_option([](const argwright_option &o) { return o.is_multiple && o.kind == ARG_STRING; });
}

bool has_multiple_options_all_string() {
  if (!has_multiple_options()) return false;
  return !any_option(
      [](const argwright_option &o) { return o.is_multiple && o.kind != ARG_NO && o.kind != ARG_STRING; });
}

bool has_options_with_type() {
  return any_option([](const argwright_option &o) { return o.kind != ARG_NO && o.kind != ARG_FLAG; });
}

bool has_options_with_mode() {
  return any_option([](const argwright_option &o) { return o.mode_name.has_value(); });
}

bool has_options_with_details(bool strict_hidden) {
  return any_option([&](const argwright_option &o) { return o.details_text && !(strict_hidden && o.is_hidden); });
}

bool has_required() {
  if (any_option([](const argwright_option &o) { return o.is_required != 0; })) return true;
  return std::any_of(argwright_groups.begin(), argwright_groups.end(),
                     [](const std::pair<const std::string, Group> &g) { return g.second.is_required; });
}

bool has_dependencies() {
  return any_option([](const argwright_option &o) { return o.depends_on.has_value(); });
}

bool has_hidden_options() {
  return any_option([](const argwright_option &o) { return o.is_hidden; });
}

bool has_values() {
  return any_option([](const argwright_option &o) { return o.accepted_values != nullptr; });
}
