/* Groups and modes: the parser rejects options of two modes together, two options of the
   verbosity group, and a mode's required option missing once another of its options is given;
   the program only has to see which mode was chosen. */
#include <stdio.h>

#include "cmdline.h"

int main(int argc, char **argv) {
  struct argwright_args_info args;
  unsigned i;
  int status = 0;

  if (cmdline_parser(argc, argv, &args) != 0) return 1;
  if (args.create_given) {
    printf("create %s at level %d from %u file(s):", args.file_arg, args.level_arg, args.inputs_num);
    for (i = 0; i < args.inputs_num; ++i) printf(" %s", args.inputs[i]);
    printf("\n");
  } else if (args.extract_given) {
    printf("extract %s into %s\n", args.file_arg, args.into_given ? args.into_arg : ".");
  } else if (args.list_given) {
    printf("list %s%s\n", args.file_arg, args.sizes_given ? " with sizes" : "");
  } else {
    fprintf(stderr, "%s: choose one of --create, --extract or --list\n", argv[0]);
    status = 1;
  }
  if (status == 0 && args.verbose_given) printf("(verbose)\n");
  cmdline_parser_free(&args);
  return status;
}
