/*
 * Greets the parsed name count_arg times; a count below one prints nothing.
 */
#include <stdio.h>

#include "cmdline.h"

int main(int argc, char **argv) {
  struct argwright_args_info args;
  int i;
  if (cmdline_parser(argc, argv, &args) != 0) return 1;
  for (i = 0; i < args.count_arg; ++i) printf("Hello, %s!\n", args.name_arg);
  cmdline_parser_free(&args);
  return 0;
}
