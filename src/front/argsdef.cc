// The table of option kinds.
#include "argsdef.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
// Holds one row of facts per option kind, from its C type and number ranges to the names of its
// init and store steps, and finds a row by id or by keyword. A row can also turn a number with a
// suffix letter into a plain one. The limits here bound the constants of the long kind to 32 bits
// even where long is wider; its accepted range is still that of long.
constexpr long long kLongLow = -2147483647LL - 1, kLongHigh = 2147483647LL;
}  // namespace

// clang-format off
const OptionKind option_kinds[ARG_KIND_COUNT] = {
  // id, keyword, constant, placeholder, C type, type name, family,
  // accepted range, constant range, width, suffix, long long, largest,
  // init with / without a default, storage single / multiple
  {ARG_NO, nullptr, "ARG_NO", nullptr, nullptr, "none", KindFamily::none,
   0, 0, 0, 0, 0, "", false, 0,
   "INIT_NOTHING", "INIT_NOTHING", "STORE_NOTHING", "STORE_NOTHING"},
  {ARG_FLAG, nullptr, "ARG_FLAG", nullptr, "int", "int", KindFamily::flag,
   0, 0, 0, 0, 0, "", false, 0,
   nullptr, nullptr, "STORE_FLAG", "STORE_FLAG"},
  {ARG_STRING, "string", "ARG_STRING", "STRING", "char *", "string", KindFamily::text,
   0, 0, 0, 0, 0, "", false, 0,
   "INIT_STRING_DEFAULT", "INIT_NULL", "STORE_STRING", "STORE_STRINGS"},
  {ARG_INT, "int", "ARG_INT", "INT", "int", "int", KindFamily::integer,
   INT_MIN, UINT_MAX, INT_MIN, INT_MAX, UINT_MAX, "", false, 0,
   "INIT_INT_DEFAULT", "INIT_ORIG", "STORE_ORIG", "STORE_VALUES"},
  {ARG_SHORT, "short", "ARG_SHORT", "SHORT", "short", "short", KindFamily::integer,
   SHRT_MIN, USHRT_MAX, SHRT_MIN, SHRT_MAX, USHRT_MAX, "", false, 0,
   "INIT_DEFAULT", "INIT_ORIG", "STORE_ORIG", "STORE_VALUES"},
  {ARG_LONG, "long", "ARG_LONG", "LONG", "long", "long", KindFamily::integer,
   LONG_MIN, LONG_MAX, kLongLow, kLongHigh, 0, "LL", false, 0,
   "INIT_DEFAULT", "INIT_ORIG", "STORE_ORIG", "STORE_VALUES"},
  {ARG_FLOAT, "float", "ARG_FLOAT", "FLOAT", "float", "float", KindFamily::floating,
   0, 0, 0, 0, 0, "", false, FLT_MAX,
   "INIT_DEFAULT", "INIT_ORIG", "STORE_ORIG", "STORE_VALUES"},
  {ARG_DOUBLE, "double", "ARG_DOUBLE", "DOUBLE", "double", "double", KindFamily::floating,
   0, 0, 0, 0, 0, "", false, DBL_MAX,
   "INIT_DEFAULT", "INIT_ORIG", "STORE_ORIG", "STORE_VALUES"},
  // read with strtod, like a double
  {ARG_LONGDOUBLE, "longdouble", "ARG_LONGDOUBLE", "LONGDOUBLE", "long double", "longdouble", KindFamily::floating,
   0, 0, 0, 0, 0, "", false, DBL_MAX,
   "INIT_DEFAULT", "INIT_ORIG", "STORE_ORIG", "STORE_VALUES"},
  {ARG_LONGLONG, "longlong", "ARG_LONGLONG", "LONGLONG", "long long int", "longlong", KindFamily::integer,
   LLONG_MIN, LLONG_MAX, LLONG_MIN, LLONG_MAX, 0, "", true, 0,
   "INIT_DEFAULT", "INIT_ORIG", "STORE_ORIG", "STORE_VALUES"},
  {ARG_ENUM, "enum", "ARG_ENUM", "ENUM", "enum", "int", KindFamily::enumerated,
   0, 0, 0, 0, 0, "", false, 0,
   "INIT_INT_DEFAULT", "INIT_ENUM_NULL", "STORE_ORIG", "STORE_VALUES"},
};
// clang-format on

std::string OptionKind::plain_number(const std::string &text) const {
  if (!suffixes || text.empty()) return text;
  const KindSuffix *suffix = suffixes;
  while (suffix->letter && suffix->letter != text.back()) ++suffix;
  // The list ends with a null letter; reaching it means that the last character is no suffix of
  // this kind, and the text stays as written.
  if (!suffix->letter) return text;
  const std::string digits = text.substr(0, text.size() - 1);
  char *end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an old ERANGE would be taken for a
  // new one.
  errno = 0;
  // Base 0 also reads hexadecimal and octal: with a factor of 1024, 0x10 before the letter gives
  // 16384.
  const long long value = std::strtoll(digits.c_str(), &end, 0);
  // A letter alone, or anything but a whole number before it, leaves the text unchanged.
  if (digits.empty() || *end != '\0') return text;
  // Dividing the limits avoids a signed overflow in the product: with a factor of 1024,
  // 9007199254740991 passes and one more does not. Too large a number becomes the first one
  // outside long long on its side, so it stays out of range instead of wrapping.
  if (errno == ERANGE || value > LLONG_MAX / suffix->factor || value < LLONG_MIN / suffix->factor)
    return value < 0 ? "-9223372036854775809" : "9223372036854775808";
  return std::to_string(value * suffix->factor);
}

// The id is the index into the table, so the rows must stand in the order of the ids; an id
// outside it gets the ARG_NO row.
const OptionKind &option_kind(int id) { return option_kinds[id >= 0 && id < ARG_KIND_COUNT ? id : ARG_NO]; }

// The word needs no terminating null: the lengths are compared before memcmp reads it. Kinds
// without a keyword are passed over, and an unknown word gives null.
const OptionKind *option_kind_by_keyword(const char *word, unsigned length) {
  for (const OptionKind &kind : option_kinds)
    if (kind.keyword && std::strlen(kind.keyword) == length && std::memcmp(kind.keyword, word, length) == 0)
      return &kind;
  return nullptr;
}
