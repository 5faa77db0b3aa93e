// Helpers shared by the generator's source files.
#ifndef ARGWRIGHT_GM_PRIVATE_H
#define ARGWRIGHT_GM_PRIVATE_H

#include <ostream>
#include <string>
#include <vector>

#include "argsdef.h"
#include "awds.h"
#include "gm.h"

// Whether "??" followed by c is a trigraph.
bool is_trigraph_end(char c);

// The help pointers of this many first options are set by statements, those of the others
// from a table (see bind_help_pointers).
constexpr size_t help_pointer_part = 32;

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
