// Option kinds: one row per kind holds everything the tool asks of a kind. Adding a kind is a
// row here and its conversion case in c_source_update_arg.skel (docs/internals.md).
#ifndef ARGWRIGHT_ARGSDEF_H
#define ARGWRIGHT_ARGSDEF_H

#include <string>

// The kind numbers; they are written into generated code, so they never change.
enum {
  ARG_NO = 0,
  ARG_FLAG,
  ARG_STRING,
  ARG_INT,
  ARG_SHORT,
  ARG_LONG,
  ARG_FLOAT,
  ARG_DOUBLE,
  ARG_LONGDOUBLE,
  ARG_LONGLONG,
  ARG_ENUM,
  ARG_KIND_COUNT
};

// How a kind's value is read, checked and written as a C constant.
enum class KindFamily { none, flag, text, integer, floating, enumerated };

// A letter an integer of a kind may end in, and the factor it stands for.
struct KindSuffix {
  char letter;
  long long factor;
};

struct OptionKind {
  int id;                   // ARG_NO ..
  const char *keyword;      // its word in a description; null: none (given by other means)
  const char *constant;     // its name in the generated enum of kinds
  const char *placeholder;  // the argument's name in help and documents; null: takes none
  const char *c_type;       // the C type of its value field; null: the option has none
  const char *type_name;    // its name in messages
  KindFamily family;
  // Integers: the range a value is accepted in (a value in the unsigned half of a narrow type
  // passes, as a C cast would take it), the range of a constant of the C type (a long as 32
  // bits, as everywhere), and the largest unsigned value of the type's width when the value
  // is checked against it (0: only against what strtol or strtoll read).
  long long accepted_low;
  unsigned long long accepted_high;
  long long constant_low, constant_high;
  unsigned long width_max;
  const char *constant_suffix;  // appended to a default written as a wider constant
  bool long_long;               // read with strtoll, kept in the long long default table
  double largest;               // floating kinds: the largest finite value
  // What <parser>_init stores for a single option with and without a default, and what the
  // structure owns for a single and a multiple option (null: decided by the flag's default).
  const char *init_with_default, *init_without_default;
  const char *storage_single, *storage_multiple;
  // Integers: the letters a number may end in, a row with the letter 0 last (null: none).
  const KindSuffix *suffixes = nullptr;

  bool takes_argument() const { return family != KindFamily::none && family != KindFamily::flag; }
  bool has_value_field() const { return family != KindFamily::none; }
  bool is_numeric() const { return family == KindFamily::integer || family == KindFamily::floating; }
  // A number of the kind as the C library reads it: a suffix letter multiplied out. A product
  // beyond a long long is written as a number just beyond it, which strtol reports as out of
  // range; a text that is no number with a suffix is returned as it is.
  std::string plain_number(const std::string &text) const;
};

// The row of a kind number (ARG_NO .. ARG_KIND_COUNT - 1).
const OptionKind &option_kind(int id);
// The kind a description keyword names, or null.
const OptionKind *option_kind_by_keyword(const char *word, unsigned length);
// Every row, in the order of the kind numbers.
extern const OptionKind option_kinds[ARG_KIND_COUNT];

#endif
