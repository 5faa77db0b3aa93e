// Text in roff for the man(7) writer: escapes, font changes, and input lines that stay short.
#ifndef ARGWRIGHT_DOC_ROFF_H
#define ARGWRIGHT_DOC_ROFF_H

#include <string>

// Printed text as roff input: a backslash as \e, every dash as \- (option names copy and
// paste as typed), a character beyond ASCII as \[uXXXX], a byte that is no UTF-8 as '?'
// (groff knows no glyph for the replacement character), a tab or another control character
// as a blank. The result holds
// no line break and can stand in a text line or, quoted by roff_argument, in a macro's.
// With plain_dashes a dash stays a dash (a date, which man page indexers read as written).
std::string roff_escape(const std::string &text, bool plain_dashes = false);
// A text for a comment line: escaped with plain dashes, so that no line break ends the
// comment early.
inline std::string roff_comment(const std::string &text) { return roff_escape(text, true); }
// The escaped text between double quotes, a double quote inside as \(dq: one macro argument.
std::string roff_argument(const std::string &text, bool plain_dashes = false);
// Roff text (escaped, with font changes) as text lines of at most 80 bytes where the words
// allow, broken at blanks; a line that would start with a dot or an apostrophe, which roff
// would take for a request, starts with \& instead. Each line ends with a line break.
std::string roff_lines(const std::string &roff_text);

inline std::string roff_bold(const std::string &text) { return "\\fB" + roff_escape(text) + "\\fR"; }
inline std::string roff_italic(const std::string &text) { return "\\fI" + roff_escape(text) + "\\fR"; }
// The start of a word that is not to be hyphenated (a name, a value); inside a word it would
// mark a place to hyphenate instead.
constexpr const char *kRoffNoHyphen = "\\%";

#endif
