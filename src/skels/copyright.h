// The tool's legal notice, printed after its version.
#ifndef ARGWRIGHT_COPYRIGHT_H
#define ARGWRIGHT_COPYRIGHT_H

#include <ostream>
#include <string>

class copyright_gen_class {
 public:
  std::string years;

  void generate_copyright(std::ostream &out, unsigned indent);
  static void generate_string(const std::string &text, std::ostream &out, unsigned indent);
};

// Writes the notice for the current years to standard output.
void print_copyright();

#endif
