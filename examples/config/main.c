/* A configuration file beside the command line: parse the command line first, then the file
   into the same structure without initialising it again and without overriding, so that every
   option given on the command line keeps its value. */
#include <stdio.h>

#include "cmdline.h"

int main(int argc, char **argv) {
  struct argwright_args_info args;
  struct cmdline_parser_params params;
  unsigned i;

  if (cmdline_parser(argc, argv, &args) != 0) return 1;
  if (args.config_given) {
    cmdline_parser_params_init(&params);
    params.initialize = 0;
    params.override = 0;
    if (cmdline_parser_config_file(args.config_arg, &args, &params) != 0) return 1;
  }
  printf("port %d\nroot %s\nlog %s\n", args.port_arg, args.root_arg, args.log_arg);
  for (i = 0; i < args.index_given; ++i) printf("index %s\n", args.index_arg[i]);
  if (args.save_given && cmdline_parser_file_save(args.save_arg, &args) != 0) {
    cmdline_parser_free(&args);
    return 1;
  }
  cmdline_parser_free(&args);
  return 0;
}
