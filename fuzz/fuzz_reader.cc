// Fuzz target of the description reader: any bytes go through the scanner and the parser into
// the option model, which is then released, so that each input starts from a clean state.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "argwright.h"
#include "globals.h"
#include "parser.h"
#include "scanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  char empty[1] = {0};
  std::FILE *in = fmemopen(size ? &text[0] : empty, size, "r");
  if (!in) std::abort();
  argwright_parser_reset();
  // Half the inputs read "from a file", so that records share the file name.
  if (size % 2) argwright_input_filename = "fuzz.awd";
  argwright_scanner_set_input(in);
  int result = yyparse();
  if (result < 0 || result > 2) std::abort();
  if (result == 0) {
    for (const auto &opt : argwright_options)
      if (!opt->long_name || !opt->description) std::abort();
  }
  std::fclose(in);
  argwright_free();
  argwright_parser_reset();
  return 0;
}
