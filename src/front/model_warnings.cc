// Warnings of the option model.
#include "model_warnings.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "argsdef.h"
#include "model.h"

namespace {

// The generated reader's own test: the value fits max's width as signed or as unsigned.
bool fits_width(long value, unsigned long max) {
  if (value >= 0) return static_cast<unsigned long>(value) <= max;
  // Adding 1 before negating keeps LONG_MIN from overflowing. With max 65535 the bound is 32767,
  // so -32768 gives 32767 and fits, while -32769 gives 32768 and does not.
  return static_cast<unsigned long>(-(value + 1)) <= max / 2;
}

std::string floating_range(double max) {
  // %g keeps six significant digits, so even DBL_MAX prints as 1.79769e+308 and both ends fit.
  char text[64];
  std::snprintf(text, sizeof text, "%g to %g", -max, max);
  return text;
}

// A strtod overflow; an underflow reports a range error too, with a result near zero.
bool overflows(double value) { return errno == ERANGE && (value > 1 || value < -1); }

// Digit strings compared as the numbers they write, leading zeros and all.
bool greater(const std::string &a, const std::string &b) {
  // Text that is all zeros finds no other digit; the size then stands in for npos, so "0" and
  // "000" both become empty and compare equal.
  const std::string x = a.substr(std::min(a.find_first_not_of('0'), a.size()));
  const std::string y = b.substr(std::min(b.find_first_not_of('0'), b.size()));
  // Without leading zeros the longer string is the larger number ("10" over "9"), and equal
  // lengths compare digit by digit. Nothing is converted, so no count can overflow.
  return x.size() != y.size() ? x.size() > y.size() : x > y;
}

void warn(const argwright_option &opt, const std::string &what) {
  yyerror(opt, "warning: option '" + opt.long_name.value_or("") + "' " + what);
}

}  // namespace

std::string refused_range(const std::string &written, int kind) {
  const OptionKind &k = option_kind(kind);
  const std::string text = k.plain_number(written);
  const char *value = text.c_str();
  // The conversions set errno only on failure, so an ERANGE left from earlier would look like a
  // refusal.
  errno = 0;
  switch (k.family) {
    case KindFamily::integer: {
      long converted = 0;
      // Only errno matters for this kind: converted stays 0, which passes any width test below.
      if (k.long_long)
        std::strtoll(value, nullptr, 0);
      else
        converted = std::strtol(value, nullptr, 0);
      if (errno != ERANGE && (!k.width_max || fits_width(converted, k.width_max))) return "";
      return std::to_string(k.accepted_low) + " to " + std::to_string(k.accepted_high);
    }
    case KindFamily::floating: {
      const double converted = std::strtod(value, nullptr);
      // An infinity is left to overflows(), which needs ERANGE: a written "inf" passes, "1e999"
      // does not.
      const bool beyond = std::isfinite(converted) && std::fabs(converted) > k.largest;
      if (!overflows(converted) && !beyond) return "";
      return floating_range(k.largest);
    }
    default:
      return "";
  }
}

void warn_about_option(const argwright_option &opt) {
  if (opt.default_value && option_kind(opt.kind).has_value_field()) {
    const std::string range = refused_range(*opt.default_value, opt.kind);
    if (!range.empty())
      warn(opt, "default \"" + *opt.default_value + "\" is out of range for " + option_kind(opt.kind).type_name +
                    " (" + range + ")");
  }
  // An upper bound of "0" means none, so "(5-)", stored as 5 and 0, must not warn.
  if (opt.is_multiple && opt.min_occurrences && opt.max_occurrences && *opt.max_occurrences != "0" &&
      greater(*opt.min_occurrences, *opt.max_occurrences))
    warn(opt, "occurrence bounds (" + *opt.min_occurrences + "-" + *opt.max_occurrences +
                  ") can never be met: the lower bound is above the upper one");
  if (opt.accepted_values) {
    // The second set limits the warning to one per value: a third copy is in both sets and stays
    // silent.
    std::set<std::string> seen, repeated;
    for (const std::string &value : *opt.accepted_values) {
      if (seen.insert(value).second) {
        if (value.empty()) warn(opt, "lists the empty value \"\", which only an empty argument matches");
      } else if (repeated.insert(value).second) {
        warn(opt, "lists the value \"" + value + "\" more than once");
      }
    }
  }
  if (opt.long_name && opt.long_name->find_first_of(" \t") != std::string::npos)
    warn(opt, "has a blank in its long name: on a command line it must be quoted as one word");
}

void warn_about_generation(const Registry &model, bool conf_parser) {
  if (!conf_parser) return;
  // An option without a long name compares unequal here, so it needs no check of its own.
  for (const auto &opt : model.argwright_options)
    if (opt->long_name == "include")
      warn(*opt, "cannot be given in a configuration file: its include lines take that name and read a file");
}
