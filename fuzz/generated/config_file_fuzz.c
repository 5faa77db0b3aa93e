/* Fuzzes the configuration-file reader of a generated parser: the input is the file.
   Each run first parses a fixed command string, then reads the file into the same
   structure (override and check_ambiguity from the first byte), saves what it holds and
   frees it. Include lines may name the input itself or two fixed files beside it. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "fuzzparser.h"

int LLVMFuzzerInitialize(int *argc, char ***argv);
int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

static void write_file(const char *name, const void *data, size_t size) {
  FILE *f = fopen(name, "wb");
  if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0) {
    perror(name);
    abort();
  }
}

int LLVMFuzzerInitialize(int *argc, char ***argv) {
  /* a directory of its own, so that include lines find the fixed files */
  char dir[] = "/tmp/argwright-fuzz-conf-XXXXXX";
  static const char a[] = "tag a\ninclude b.conf\nnum 1,2\n";
  static const char b[] = "verbose\ninclude\nname 'b \"x\"'\n";
  (void)argc;
  (void)argv;
  if (!mkdtemp(dir) || chdir(dir) != 0) {
    perror(dir);
    abort();
  }
  write_file("a.conf", a, sizeof a - 1);
  write_file("b.conf", b, sizeof b - 1);
  return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  struct argwright_args_info args;
  struct cmdline_parser_params params;

  write_file("input.conf", data, size);

  cmdline_parser_init(&args);
  cmdline_parser_params_init(&params);
  params.check_required = 0;
  params.print_errors = 0;
  params.initialize = 0; /* initialised above */
  if (cmdline_parser_string_ext("prog --ga=x -n cl --tag=cl -i 1", &args, 0, &params) != 0) abort();

  params.override = size > 0 && (data[0] & 1);
  params.check_ambiguity = size > 0 && (data[0] & 2);
  params.check_required = size > 0 && (data[0] & 4);
  cmdline_parser_config_file("input.conf", &args, &params);
  cmdline_parser_file_save("saved.conf", &args);
  cmdline_parser_free(&args);
  return 0;
}
