/* The parser of greet.awd under other names, parsing a command string. */
#include <stdio.h>

#include "greet_cmdline.hh"

int main(int argc, char **argv) {
  struct argwright_args_info args;
  int i;
  if (argc != 2 || greet_parser_string(argv[1], &args, "greet_named") != 0) return 1;
  for (i = 0; i < args.count_arg; ++i) printf("Hi, %s!\n", args.name_arg);
  greet_parser_free(&args);
  return 0;
}
