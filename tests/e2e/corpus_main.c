/* The program built from each real-world description in the end-to-end corpus test. It parses
   its command line, saves the options to saved.conf with <parser>_file_save and dumps them to
   standard output; with AW_CONF it reads saved.conf back with the configuration-file parser
   and saves the result to reread.conf. AW_NO_HANDLE_HELP, AW_NO_HANDLE_VERSION and
   AW_NO_HANDLE_ERROR do what a program generated with those switches has to do itself;
   AW_UNNAMED lists the arguments without a name. */
#include <stdio.h>
#include <stdlib.h>

#include "cmdline.h"

int main(int argc, char **argv) {
  struct argwright_args_info args;
  unsigned i;
  if (cmdline_parser(argc, argv, &args) != 0) {
#ifdef AW_NO_HANDLE_ERROR
    cmdline_parser_free(&args);
#endif
    return EXIT_FAILURE;
  }
#ifdef AW_NO_HANDLE_HELP
  if (args.help_given) {
    cmdline_parser_print_help();
    cmdline_parser_free(&args);
    return EXIT_SUCCESS;
  }
#endif
#ifdef AW_NO_HANDLE_VERSION
  if (args.version_given) {
    cmdline_parser_print_version();
    cmdline_parser_free(&args);
    return EXIT_SUCCESS;
  }
#endif
  if (cmdline_parser_file_save("saved.conf", &args) != 0) return 2;
  if (cmdline_parser_dump(stdout, &args) != 0) return 2;
#ifdef AW_UNNAMED
  for (i = 0; i < args.inputs_num; ++i) printf("input: %s\n", args.inputs[i]);
#endif
  (void)i;
#ifdef AW_CONF
  {
    struct argwright_args_info again;
    struct cmdline_parser_params *params = cmdline_parser_params_create();
    if (!params) return 3;
    params->check_required = 0;
    if (cmdline_parser_config_file("saved.conf", &again, params) != 0) return 3;
    if (cmdline_parser_file_save("reread.conf", &again) != 0) return 4;
    cmdline_parser_free(&again);
    free(params);
  }
#endif
  cmdline_parser_free(&args);
  return EXIT_SUCCESS;
}
