// Fuzz target of the description reader: any bytes go through the reader (the scanner and the
// parser) into an option model of its own, so that each input starts from a clean state.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model.h"
#include "reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  char empty[1] = {0};
  std::FILE *in = fmemopen(size ? &text[0] : empty, size, "r");
  if (!in) std::abort();
  Registry model;
  ReaderState reader;
  // Half the inputs read "from a file", so that records share the file name.
  if (size % 2) model.argwright_input_filename = "fuzz.awd";
  int result = read_description(reader, model, in);
  if (result < 0 || result > 2) std::abort();
  if (result == 0) {
    for (const auto &opt : model.argwright_options)
      if (!opt->long_name || !opt->description) std::abort();
  }
  std::fclose(in);
  return 0;
}
