// Helpers shared by the generator's source files.
#include "gm_private.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "argsdef.h"
#include "gm.h"
#include "skel.h"
#include "text_utils.h"

std::string comment_text(const std::string &text) { return skel_comment_text(text); }

bool is_trigraph_end(char c) { return c != '\0' && std::strchr("=(/)'<!>-", c) != nullptr; }

// The rest of a line that starts an include directive: from pos, the line's first character.
static size_t include_line_end(const std::string &code, size_t pos) {
  size_t i = code.find_first_not_of(" \t", pos);
  if (i == std::string::npos || code[i] != '#') return pos;
  i = code.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || code.compare(i, 7, "include") != 0) return pos;
  size_t end = code.find('\n', i);
  return end == std::string::npos ? code.size() : end;
}

// Copies generated C text, handing every character inside a string or character literal or a
// comment to fix, which may append what stands for it and return how many characters of code
// it took; 0 leaves the character to the walk. The walk copies an escape of a literal whole,
// ends a literal at its quote or a line break and a comment at its end; include lines are
// copied as they are.
template <typename Fix>
static std::string rewrite_c_text(const std::string &code, Fix fix) {
  enum { text, literal, block_comment, line_comment } state = text;
  char quote = 0;
  std::string out;
  out.reserve(code.size() + 16);
  const size_t n = code.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = code[i];
    const char next = i + 1 < n ? code[i + 1] : '\0';
    if (state == text) {
      if (i == 0 || code[i - 1] == '\n') {
        size_t end = include_line_end(code, i);
        if (end > i) {
          out.append(code, i, end - i);
          i = end - 1;
          continue;
        }
      }
      out += c;
      if (c == '"' || c == '\'') {
        state = literal;
        quote = c;
      } else if (c == '/' && (next == '*' || next == '/')) {
        state = next == '*' ? block_comment : line_comment;
        out += next;
        ++i;
      }
      continue;
    }
    if (size_t taken = fix(code, i, state == literal, out)) {
      i += taken - 1;
      continue;
    }
    out += c;
    if (state == literal) {
      if (c == '\\' && next != '\0' && next != '\n') {
        // An escape: its second character is no quote, though it may be a '?'.
        out += next;
        ++i;
      } else if (c == quote || c == '\n') {
        state = text;
      }
    } else if (state == block_comment) {
      if (c == '*' && next == '/') {
        out += next;
        ++i;
        state = text;
      }
    } else if (c == '\n') {
      state = text;
    }
  }
  return out;
}

std::string with_c_escapes(const std::string &code) {
  // Most generated files hold only the common escapes: a quick look first.
  bool all_common = true;
  for (size_t i = code.find('\\'); i != std::string::npos; i = code.find('\\', i + 2))
    if (i + 1 >= code.size() || !std::strchr("ntr\"\\'?0", code[i + 1]) || code[i + 1] == '\0' ||
        (code[i + 1] == '0' && i + 2 < code.size() && code[i + 2] >= '0' && code[i + 2] <= '7')) {
      all_common = false;
      break;
    }
  if (all_common) return code;
  return rewrite_c_text(code, [](const std::string &code, size_t i, bool in_literal, std::string &out) -> size_t {
    if (!in_literal || code[i] != '\\') return 0;
    const char next = i + 1 < code.size() ? code[i + 1] : '\0';
    if (next == 'e' || next == 'E') {
      out += "\\033";
      return 2;
    }
    if (size_t length = c_escape_length(code, i)) {
      out.append(code, i, length);
      return length;
    }
    out += "\\\\";
    return 1;
  });
}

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

std::string default_value_expression(const argwright_option &opt, const std::string &stem) {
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
