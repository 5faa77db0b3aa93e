// Hints of description errors: the line after a syntax error's report that names the whole
// offending word and its likely fix. Pure functions of what the parser saw at the error.
#ifndef ARGWRIGHT_DESCRIPTION_HINTS_H
#define ARGWRIGHT_DESCRIPTION_HINTS_H

#include <string>

// What the parser saw where a syntax error stopped it.
struct ErrorWord {
  std::string word;          // the whole word the offending token is part of ("" when none)
  bool starts_word = false;  // the offending token is the first token of that word
  bool string_expected = false;
  std::string unquoted;  // the offending token and the characters up to the next separator
};

// The hint's text (without the "hint: " prefix), or "" when there is nothing to add:
// - a string was expected and a word stands there: it needs its double quotes;
// - the word names a type the language does not have (integer, bool): the list of kinds;
// - the word is close to a keyword (defualt): that keyword.
std::string syntax_error_hint(const ErrorWord &at);

// The keyword nearest to word (by edits of single characters, case aside), when it is near
// enough to be the likely intent; "" otherwise.
std::string nearest_keyword(const std::string &word);

#endif
