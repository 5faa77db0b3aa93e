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
    out += '"' + *it + '"';
  }
  if (!escape) return out;
  std::string escaped;
  for (char c : out) {
    if (c == '"') escaped += '\\';
    escaped += c;
  }
  return escaped;
}
