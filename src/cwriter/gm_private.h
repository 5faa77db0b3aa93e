// Helpers shared by the generator's source files.
#ifndef ARGWRIGHT_GM_PRIVATE_H
#define ARGWRIGHT_GM_PRIVATE_H

#include <ostream>
#include <string>
#include <vector>

#include "argsdef.h"
#include "awds.h"
#include "gm.h"

// Text that goes into a C comment (skel_comment_text), for the texts a fragment does not
// declare as comments.
std::string comment_text(const std::string &text);


// C text with every backslash in a string or character literal starting an escape that
// standard C reads, as c_literal_text escapes each text the writer places in a literal:
// the document writer asks it what a program prints. The escape character, \e or \E, is
// written \033. Include lines are left alone.
std::string with_c_escapes(const std::string &code);
// Whether "??" followed by c is a trigraph.
bool is_trigraph_end(char c);

// The help pointers of this many first options are set by statements, those of the others
// from a table (see generate_init_args_info).
constexpr size_t help_pointer_part = 32;


// The default value of a single-occurrence numeric, string or enum option as a C
// expression for its value field (an empty numeric default is 0, a floating default that
// is not a C literal, such as inf, is converted at run time).
// stem is the identifier stem of the option's names of global scope (its enumeration).
std::string default_value_expression(const argwright_option &opt, const std::string &stem);

// The table that the defaults of a kind are kept in, when they are C constants.
DefaultSlot::Table default_table(const OptionKind &kind);

// The slot of an option's default value; next holds the next free index of each table, in
// the order of DefaultSlot::Table, and the slot taken advances it.
DefaultSlot default_slot(const argwright_option &opt, const std::string &stem, int next[4]);

// What <parser>_init stores in the fields of an option and what the structure owns for it:
// the names of an option_init and an option_storage of the generated source.
const char *option_init_code(const argwright_option &opt);
const char *option_storage_code(const argwright_option &opt);

// A multiple option's occurrence bound as a decimal C constant.
std::string bound_text(const opt_text &bound);

// A group or mode name as it stands in C identifiers.
std::string group_identifier(const std::string &name);

// The '...' ('-x') text that names an option in messages.
std::string option_description_text(const argwright_option &opt);

// Whether the parse handles an option of this option_action itself (help and version).
inline bool is_handled(const std::string &action) {
  return action != "ACTION_STORE" && action != "ACTION_STORE_AND_RETURN";
}

// A list of numbers written 16 to a line; the lists of fixed length end without a comma.
template <typename Row>
inline void fill_number(const std::vector<int> &numbers, size_t r, Row &row) {
  row.number = std::to_string(numbers[r]);
  row.line_end = r % 16 == 15;
}
template <typename Row>
inline void fill_last_number(const std::vector<int> &numbers, size_t r, Row &row) {
  fill_number(numbers, r, row);
  row.last = r + 1 == numbers.size();
}

#endif
