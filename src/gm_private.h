// Helpers shared by the generator's source files.
#ifndef ARGWRIGHT_GM_PRIVATE_H
#define ARGWRIGHT_GM_PRIVATE_H

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "awds.h"

// Text that goes into a C comment: a "*/" inside it would end the comment early.
std::string comment_text(const std::string &text);

// Text that goes into a C string literal as it stands, with line breaks written as escapes.
std::string literal_text(const std::string &text);

// The generated C text with every trigraph taken apart: in string and character literals and
// in comments, a '?' that follows a '?' and precedes one of = ( / ) ' < ! > - is written as
// the escape \?, so "Really??!" stays "Really??!" for compilers that read trigraphs (any
// -std=c99 build) and draws no trigraph warning from the others. The printed texts do not
// change. Include lines are left alone: a file name there can hold no escape.
std::string without_trigraphs(const std::string &code);
// The generated C text with every backslash in a string or character literal starting an
// escape that standard C reads: the description language copies a text's backslash sequences
// into the literals as written, and a sequence C does not know (\g, \x with no digit or beyond
// a byte, \u naming no valid character, an octal escape beyond a byte) would draw a warning or
// an error. Such a backslash is doubled, so the program prints the sequence as written, as the
// tool's showing options do. The escape character, \e or \E in many compilers, is written
// \033. Include lines are left alone.
std::string with_c_escapes(const std::string &code);
// Whether "??" followed by c is a trigraph.
bool is_trigraph_end(char c);

// Text that goes into a printf format: every '%' is doubled, so it prints as written.
std::string format_text(const std::string &text);

// The default value of a single-occurrence numeric, string or enum option as a C
// expression for its value field (an empty numeric default is 0, a floating default that
// is not a C literal, such as inf, is converted at run time).
std::string default_value_expression(const argwright_option &opt, const std::string &parser_name);

// Where the generated source keeps the default value of an option: in one of the tables of
// defaults (integer_defaults for the int, short, long and enum kinds, longlong_defaults,
// floating_defaults for C floating constants), as the expression value at place index; or
// nowhere (index -1), when the option has none or its text serves (strings, and floating
// defaults that are no C constant, which are converted at run time).
struct DefaultSlot {
  enum Table { none, integer, longlong, floating } table = none;
  int index = -1;
  std::string value;
};
// One slot per option, in list order.
std::vector<DefaultSlot> default_slots();

// What <parser>_init stores in the fields of an option and what the structure owns for it:
// the names of an option_init and an option_storage of the generated source.
const char *option_init_code(const argwright_option &opt);
const char *option_storage_code(const argwright_option &opt);

// A multiple option's occurrence bound as a decimal C constant.
std::string bound_text(const opt_text &bound);

// A group or mode name as it stands in C identifiers.
std::string group_identifier(const std::string &name);

// Whether the parse tests modes against each other: two declared modes that both have
// options (check_modes is generated only then, so it is never left unused).
bool writes_mode_checks();

// The '...' ('-x') text that names an option in messages.
std::string option_description_text(const argwright_option &opt);

// Fragments at a block place: the first line gets the indentation, the fragments' own
// trailing indentation places the next ones, and no blanks are left after the last line.
class BlockWriter {
 public:
  BlockWriter(std::ostream &out, unsigned indent) : out_(out), indentation_(indent, ' ') {}
  ~BlockWriter() {
    std::string text = buffer_.str();
    size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    if (end > 0 && text[end - 1] != '\n') end = text.size();
    if (end == 0) return;
    if (text[0] != '\n') out_ << indentation_;
    out_ << text.substr(0, end);
  }
  std::ostream &stream() { return buffer_; }

 private:
  std::ostream &out_;
  std::string indentation_;
  std::ostringstream buffer_;
};

#endif
