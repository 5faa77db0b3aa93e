// Helpers shared by the generator's source files.
#include "gm_private.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "argsdef.h"
#include "gm.h"
#include "text_utils.h"

bool is_trigraph_end(char c) { return c != '\0' && std::strchr("=(/)'<!>-", c) != nullptr; }

// A floating default that strtod accepts but that C does not read as a literal (inf, nan,
// infinity, or a value out of range) is converted when the program runs; so is a hexadecimal
// one, which C++ before C++17 does not read as a floating literal.
static bool is_c_floating_literal(const std::string &text) {
  size_t i = text.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) return false;
  if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) return false;
  errno = 0;
  double value = std::strtod(text.c_str(), nullptr);
  return errno != ERANGE && std::isfinite(value);
}

// A decimal floating default (one is_c_floating_literal accepts) as a C floating constant of
// the value strtod reads from it: digits alone would be an integer constant, octal with a
// leading 0 ("010" is 8, "09" no number), so they get an exponent ("010e0" is 10).
static std::string floating_literal(const std::string &text) {
  std::string literal = text.substr(text.find_first_not_of(" \t\n\v\f\r"));
  if (literal.find_first_of(".eE") == std::string::npos) literal += "e0";
  return literal;
}

// An integer default as written, or, when it does not fit the option's type (the checks
// accept any number), converted explicitly, so the code compiles as C would convert it. A
// long beyond 32 bits is converted explicitly too: it is no long where a long has 32 bits.
static std::string integer_default(const std::string &text, const OptionKind &kind) {
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 0);
  const bool too_large = errno == ERANGE;
  // The lowest long long has no literal: its magnitude is beyond a long long.
  const std::string constant = value == LLONG_MIN ? "(-9223372036854775807LL - 1)"
                               : too_large        ? std::to_string(value) + "LL"
                                                  : text + kind.constant_suffix;
  if (!too_large && value >= kind.constant_low && value <= kind.constant_high)
    return value == LLONG_MIN ? constant : text;
  // a long long beyond its range is the nearest one, of the table's own type
  if (kind.long_long) return constant;
  return std::string("ARGWRIGHT_CAST (") + kind.c_type + ", " + constant + ")";
}

static bool is_blank(const std::string &text) {
  return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

// The default value of a single-occurrence numeric, string or enum option as a C
// expression for its value field (an empty numeric default is 0, a floating default that
// is not a C literal, such as inf, is converted at run time); stem is the identifier stem of
// the option's names of global scope (its enumeration).
static std::string default_value_expression(const argwright_option &opt, const std::string &stem) {
  const std::string &text = *opt.default_value;
  switch (option_kind(opt.kind).family) {
    case KindFamily::text:
      return "argwright_strdup (\"" + text + "\")";
    case KindFamily::enumerated:
      return CmdlineParserCreator::from_value_to_enum(stem, text);
    case KindFamily::floating:
      if (is_blank(text)) return "0";
      if (!is_c_floating_literal(text)) return "strtod (\"" + text + "\", NULL)";
      return floating_literal(text);
    case KindFamily::integer:
      if (is_blank(text)) return "0";
      return integer_default(option_kind(opt.kind).plain_number(text), option_kind(opt.kind));
    default:
      return text;
  }
}

DefaultSlot::Table default_table(const OptionKind &kind) {
  if (!kind.takes_argument() || kind.family == KindFamily::text) return DefaultSlot::none;
  if (kind.long_long) return DefaultSlot::longlong;
  return kind.family == KindFamily::floating ? DefaultSlot::floating : DefaultSlot::integer;
}

DefaultSlot default_slot(const argwright_option &opt, const std::string &stem, int next[4]) {
  DefaultSlot slot;
  const OptionKind &kind = option_kind(opt.kind);
  if (opt.default_value && default_table(kind) != DefaultSlot::none) {
    const std::string value = default_value_expression(opt, stem);
    slot.table = default_table(kind);
    // what is no C constant is converted when the program runs, from the text
    if (slot.table == DefaultSlot::floating && !is_blank(*opt.default_value) &&
        !is_c_floating_literal(*opt.default_value))
      slot.table = DefaultSlot::none;
    if (slot.table != DefaultSlot::none) {
      slot.index = next[slot.table]++;
      slot.value = value;
    }
  }
  return slot;
}

// What <parser>_init stores in the fields of an option (an option_init of the source).
const char *option_init_code(const argwright_option &opt) {
  const OptionKind &kind = option_kind(opt.kind);
  if (!kind.has_value_field()) return kind.init_without_default;
  if (opt.is_multiple) return "INIT_MULTIPLE";
  if (kind.family == KindFamily::flag) return opt.flag_default == 1 ? "INIT_FLAG_ON" : "INIT_FLAG_OFF";
  return opt.default_value ? kind.init_with_default : kind.init_without_default;
}

// What the structure owns for an option (an option_storage of the source).
const char *option_storage_code(const argwright_option &opt) {
  const OptionKind &kind = option_kind(opt.kind);
  return opt.is_multiple ? kind.storage_multiple : kind.storage_single;
}

std::string bound_text(const opt_text &bound) {
  if (!bound) return "0";
  unsigned long long value = std::strtoull(bound->c_str(), nullptr, 10);
  return std::to_string(value);
}

std::string option_description_text(const argwright_option &opt) {
  std::string text = "'--" + opt.long_name.value_or("") + "'";
  if (opt.short_name) text += std::string(" ('-") + opt.short_name + "')";
  return text;
}

std::string group_identifier(const std::string &name) { return c_identifier(canonize_name(name)); }
