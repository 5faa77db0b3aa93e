/* A program whose command line is parsed by the parser generated from basic.awd. */
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "cmdline.h"

int main(int argc, char **argv) {
  struct argwright_args_info args;
  const char *greeting;
  char line[256];
  int i;

  if (cmdline_parser(argc, argv, &args) != 0) return 1;
  greeting = strcmp(args.lang_arg, "fr") == 0 ? "Bonjour" : strcmp(args.lang_arg, "de") == 0 ? "Hallo" : "Hello";
  snprintf(line, sizeof line, "%s, %s!", greeting, args.name_arg);
  if (args.shout_flag)
    for (i = 0; line[i]; ++i) line[i] = (char)toupper((unsigned char)line[i]);
  for (i = 0; i < args.count_arg; ++i) puts(line);
  cmdline_parser_free(&args);
  return 0;
}
