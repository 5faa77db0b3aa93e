/* Fuzz target of a generated command-line parser: the input, split at NUL bytes, is the
   argument vector of a program whose description (argv/rich.awd) uses every option kind,
   bound, group, mode and check. Every accepted command line must also survive a round trip:
   saved with <parser>_file_save, read back with the configuration-file parser and saved
   again, it gives the same file. The saver refuses a value with a line break or with both
   quote characters; such values, a backslash in an argument (an escaped comma of a multiple
   option is saved as a plain one), an empty value (read back as no value) and arguments too
   long for one line of a configuration file are left out of that check, and so are command
   lines with help or version options, since reading those back stops the parse there. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "cmdline.h"

#define MAX_ARGS 64

static char saved_a[64], saved_b[64];

static char *read_all(const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) abort();
  char *text = NULL;
  size_t size = 0;
  FILE *mem = open_memstream(&text, &size);
  int c;
  while ((c = getc(f)) != EOF) putc(c, mem);
  fclose(mem);
  fclose(f);
  return text;
}

static void remove_saved(void) {
  remove(saved_a);
  remove(saved_b);
}

int LLVMFuzzerInitialize(int *argc, char ***argv) {
  (void)argc;
  (void)argv;
  atexit(remove_saved);
  snprintf(saved_a, sizeof saved_a, "/dev/shm/aw-fuzz-argv-%ld-a", (long)getpid());
  snprintf(saved_b, sizeof saved_b, "/dev/shm/aw-fuzz-argv-%ld-b", (long)getpid());
  return 0;
}

/* Whether every value can be saved: no line break, and not both quote characters. */
static int savable(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    if (strpbrk(argv[i], "\n\r") || (strchr(argv[i], '"') && strchr(argv[i], '\''))) return 0;
  return 1;
}

static int round_trip_possible(int argc, char **argv, const char *saved) {
  if (!savable(argc, argv)) return 0;
  for (int i = 1; i < argc; ++i)
    if (strchr(argv[i], '\\') || strlen(argv[i]) > 1000) return 0;
  return strstr(saved, "=\"\"") == NULL;
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  char *copy = malloc(size + 1);
  if (!copy) abort();
  memcpy(copy, data, size);
  copy[size] = '\0';
  char *argv[MAX_ARGS + 2];
  int argc = 0;
  argv[argc++] = "rich";
  for (size_t start = 0; start <= size && argc <= MAX_ARGS;) {
    argv[argc++] = copy + start;
    start += strlen(copy + start) + 1;
  }
  if (size == 0) argc = 1;
  argv[argc] = NULL;

  struct argwright_args_info args;
  struct cmdline_parser_params *params = cmdline_parser_params_create();
  if (!params) abort();
  /* Half the inputs are parsed without the required-option checks, so that the fuzzer reaches
     the conversions behind them more often. */
  params->check_required = size % 2;
  params->print_errors = 1;
  int result = cmdline_parser_ext(argc, argv, &args, params);
  if (result == 0) {
    if (args.help_given) cmdline_parser_print_help();
    if (args.full_help_given) cmdline_parser_print_full_help();
    if (args.detailed_help_given) cmdline_parser_print_detailed_help();
    if (args.version_given) cmdline_parser_print_version();
    if (cmdline_parser_file_save(saved_a, &args) != 0) {
      /* The saver refuses only a value that its format cannot carry. */
      if (savable(argc, argv)) {
        fprintf(stderr, "options not saved\n");
        abort();
      }
      goto done;
    }
    char *a = read_all(saved_a);
    int shown = args.help_given || args.full_help_given || args.detailed_help_given || args.version_given;
    if (!shown && round_trip_possible(argc, argv, a)) {
      struct argwright_args_info again;
      struct cmdline_parser_params *reread = cmdline_parser_params_create();
      if (!reread) abort();
      reread->check_required = 0;
      if (cmdline_parser_config_file(saved_a, &again, reread) != 0) {
        fprintf(stderr, "saved options not read back:\n%s", a);
        abort();
      }
      if (cmdline_parser_file_save(saved_b, &again) != 0) abort();
      char *b = read_all(saved_b);
      if (strcmp(a, b) != 0) {
        fprintf(stderr, "round trip changed the options:\n%s---\n%s", a, b);
        abort();
      }
      free(b);
      cmdline_parser_free(&again);
      free(reread);
    }
    free(a);
  }
done:
  cmdline_parser_free(&args);
  free(params);
  free(copy);
  return 0;
}
