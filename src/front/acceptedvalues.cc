// Accepted values of an option.
#include "acceptedvalues.h"

void AcceptedValues::insert(const std::string &value) {
  push_back(value);
  values_.insert(value);
}

bool AcceptedValues::contains(const std::string &value) const { return values_.count(value) != 0; }

std::string AcceptedValues::toString(bool escape) const {
  std::string out;
  for (const_iterator it = begin(); it != end(); ++it) {
    if (it != begin()) out += ", ";
    if (!escape) {
      out += '"' + *it + '"';
      continue;
    }
    // A value from a description is C-literal content already, its own quotes escaped: only
    // a quote without its backslash gets one.
    out += "\\\"";
    bool escaped = false;
    for (char c : *it) {
      if (c == '"' && !escaped) out += '\\';
      out += c;
      escaped = c == '\\' && !escaped;
    }
    out += "\\\"";
  }
  return out;
}
