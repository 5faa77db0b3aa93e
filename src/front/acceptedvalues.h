// The ordered list of values an option accepts, with a set for membership tests.
#ifndef ARGWRIGHT_ACCEPTEDVALUES_H
#define ARGWRIGHT_ACCEPTEDVALUES_H

#include <list>
#include <set>
#include <string>

class AcceptedValues : public std::list<std::string> {
 public:
  // Appends the value to the list (duplicates kept) and adds it to the set.
  void insert(const std::string &value);
  bool contains(const std::string &value) const;
  // The values in list order, each between double quotes, separated by ", ";
  // with escape, those quotes and every quote of a value that has no backslash before it are
  // written as backslash-quote (a value from a description is C-literal content, its own
  // quotes escaped already).
  std::string toString(bool escape = true) const;

 private:
  std::set<std::string> values_;
};

#endif
