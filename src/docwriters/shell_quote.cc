// Quoting texts for the shells.
#include "shell_quote.h"

// Builds script text for the shells: words in single quotes, templates with their keys filled in,
// and texts kept to one comment line.
std::string sh_quote(const std::string &text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::string fish_quote(const std::string &text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string fill_script(const std::string &fixed, const std::map<std::string, std::string> &values) {
  std::string out;
  size_t i = 0;
  while (i < fixed.size()) {
    const size_t end = fixed[i] == '@' ? fixed.find('@', i + 1) : std::string::npos;
    if (end != std::string::npos) {
      auto value = values.find(fixed.substr(i + 1, end - i - 1));
      if (value != values.end()) {
        out += value->second;
        i = end + 1;
        continue;
      }
    }
    // With no closing '@' or an unknown key only this one character is copied, so the next '@' can
    // still open a key: in "@x@F@" with only F known, "@x" stays and @F@ is replaced.
    out += fixed[i++];
  }
  return out;
}

std::string script_comment(const std::string &text) {
  std::string out = text;
  for (char &c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}
