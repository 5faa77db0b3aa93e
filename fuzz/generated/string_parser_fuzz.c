/* Fuzzes the command-string parser of a generated parser, and saving: the first byte
   picks the parameters and whether a program name is given, the rest is the command
   string. A string that parses is saved, read back into a fresh structure and saved
   again; the two saved files must be the same. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "fuzzparser.h"

int LLVMFuzzerInitialize(int *argc, char ***argv);
int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int LLVMFuzzerInitialize(int *argc, char ***argv) {
  char dir[] = "/tmp/argwright-fuzz-string-XXXXXX";
  (void)argc;
  (void)argv;
  if (!mkdtemp(dir) || chdir(dir) != 0) {
    perror(dir);
    abort();
  }
  return 0;
}

static char *read_all(const char *name, size_t *size) {
  FILE *f = fopen(name, "rb");
  char *text = 0;
  size_t capacity = 0;
  int c;
  *size = 0;
  if (!f) abort();
  while ((c = getc(f)) != EOF) {
    if (*size + 1 >= capacity) {
      capacity = capacity ? 2 * capacity : 256;
      text = (char *)realloc(text, capacity);
      if (!text) abort();
    }
    text[(*size)++] = (char)c;
  }
  fclose(f);
  return text;
}

static void check_round_trip(struct argwright_args_info *args) {
  struct argwright_args_info back;
  struct cmdline_parser_params params;
  char *first, *second;
  size_t first_size, second_size;

  if (cmdline_parser_file_save("saved1.conf", args) != 0) return; /* a value that has no saved form */
  cmdline_parser_params_init(&params);
  params.check_required = 0;
  params.print_errors = 0;
  if (cmdline_parser_config_file("saved1.conf", &back, &params) != 0) {
    fprintf(stderr, "a saved file does not read back\n");
    abort();
  }
  if (cmdline_parser_file_save("saved2.conf", &back) != 0) abort();
  cmdline_parser_free(&back);
  first = read_all("saved1.conf", &first_size);
  second = read_all("saved2.conf", &second_size);
  if (first_size != second_size || (first_size && memcmp(first, second, first_size) != 0)) {
    fprintf(stderr, "saving what was read back gives another file\n");
    abort();
  }
  free(first);
  free(second);
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  struct argwright_args_info args;
  struct cmdline_parser_params params;
  char *command;
  uint8_t mode;

  if (size == 0) return 0;
  mode = data[0];
  command = (char *)malloc(size);
  if (!command) abort();
  memcpy(command, data + 1, size - 1);
  command[size - 1] = '\0';

  cmdline_parser_init(&args);
  cmdline_parser_params_init(&params);
  params.override = mode & 1;
  params.check_ambiguity = (mode & 2) != 0;
  params.check_required = (mode & 4) != 0;
  params.print_errors = 0;
  params.initialize = 0; /* initialised above, so that it can always be freed */
  /* a help or version option ends the parse at once, also when read back */
  if (cmdline_parser_string_ext(command, &args, (mode & 8) ? "prog" : 0, &params) == 0 && !args.help_given &&
      !args.version_given)
    check_round_trip(&args);
  cmdline_parser_free(&args);
  free(command);
  return 0;
}
