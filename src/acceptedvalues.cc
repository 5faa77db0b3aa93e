// Accepted values of an option.
#include "acceptedvalues.h"

void AcceptedValues::insert(const std::string &value) {
  push_back(value);
  values_.insert(value);
}

bool AcceptedValues::contains(const std::string &value) const { return values_.count(value) != 0; }

std::string AcceptedValues::toString(bool escape) const {
  // A value is C-literal content already, its own quotes escaped by the description.
  const char *quote = escape ? "\\\"" : "\"";
  std::string out;
  for (const_iterator it = begin(); it != end(); ++it) {
    if (it != begin()) out += ", ";
    out.append(quote).append(*it).append(quote);
  }
  return out;
}
