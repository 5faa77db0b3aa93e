// Hints of description errors.
#include "description_hints.h"

#include <algorithm>
#include <vector>

#include "argsdef.h"
#include "scanner.h"

namespace {

// Edits that turn a into b: insertions, deletions, substitutions and swaps of two neighbours.
size_t edit_distance(const std::string &a, const std::string &b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

std::string lower(std::string text) {
  for (char &c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Type names of other languages, and kind words with something more written after them.
bool names_a_type(const std::string &word) {
  static const char *const others[] = {"bool", "boolean", "char", "unsigned", "uint", "number", "real", "str", "size_t"};
  const std::string w = lower(word);
  for (const char *other : others)
    if (w == other) return true;
  for (const OptionKind &kind : option_kinds) {
    if (!kind.keyword) continue;
    const std::string k = kind.keyword;
    if (w.size() > k.size() && w.compare(0, k.size(), k) == 0 && nearest_keyword(word).empty()) return true;
  }
  return false;
}

// The kinds' words as the hint lists them: those of a family together, the families in the
// order they are declared, a flag (an attribute, no kind word) last.
std::string kinds_listed() {
  std::vector<const OptionKind *> kinds;
  for (const OptionKind &kind : option_kinds)
    if (kind.keyword) kinds.push_back(&kind);
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const OptionKind *a, const OptionKind *b) { return a->family < b->family; });
  std::string list;
  for (const OptionKind *kind : kinds) list += std::string(list.empty() ? "" : ", ") + kind->keyword;
  return list + " and flag";
}

}  // namespace

std::string nearest_keyword(const std::string &word) {
  if (word.size() < 3) return "";  // a letter or two is most likely a short option
  const std::string w = lower(word);
  const size_t allowed = w.size() <= 4 ? 1 : 2;
  std::string best;
  size_t best_distance = allowed + 1;
  for (const std::string &keyword : description_keywords()) {
    const size_t distance = edit_distance(w, keyword);
    if (distance < best_distance) {
      best = keyword;
      best_distance = distance;
    }
  }
  return best;
}

std::string syntax_error_hint(const ErrorWord &at) {
  if (at.string_expected && at.starts_word && !at.unquoted.empty())
    return "values are written in double quotes: \"" + at.unquoted + "\"";
  if (at.word.empty()) return "";
  const std::vector<std::string> keywords = description_keywords();
  if (std::find(keywords.begin(), keywords.end(), at.word) != keywords.end()) return "";
  if (names_a_type(at.word))
    return "'" + at.word + "' is no kind; the kinds are " + kinds_listed();
  if (std::string keyword = nearest_keyword(at.word); !keyword.empty())
    return "'" + at.word + "' is no keyword; did you mean '" + keyword + "'?";
  return "";
}
