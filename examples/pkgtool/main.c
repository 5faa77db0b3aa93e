/* Commands: the parser reads the global options, the command word and that command's own
   options; the program only has to switch on the command given. The operands of a command
   are that command's inputs. */
#include <stdio.h>

#include "cmdline.h"

/* The packages a command names, after the words that say what is done to them. */
static void show(const char *what, char **packages, unsigned count) {
  unsigned i;
  printf("%s", what);
  for (i = 0; i < count; ++i) printf(" %s", packages[i]);
  printf("\n");
}

int main(int argc, char **argv) {
  struct argwright_args_info args;
  int status = 0;

  if (cmdline_parser(argc, argv, &args) != 0) return 1;
  if (args.verbose_flag) printf("(under %s)\n", args.root_arg);
  switch (args.command) {
    case cmdline_parser_command_install:
      if (args.install.inputs_num == 0) {
        fprintf(stderr, "%s install: name the packages to install\n", argv[0]);
        status = 1;
        break;
      }
      printf("checks: %s%s\n", args.install.level_arg, args.install.force_flag ? ", overwriting" : "");
      show("install", args.install.inputs, args.install.inputs_num);
      break;
    case cmdline_parser_command_remove:
      if (args.remove.inputs_num == 0) {
        fprintf(stderr, "%s remove: name the packages to remove\n", argv[0]);
        status = 1;
        break;
      }
      show(args.remove.purge_flag ? "remove with their settings" : "remove", args.remove.inputs,
           args.remove.inputs_num);
      break;
    case cmdline_parser_command_list:
      printf("list the %s packages\n", args.list.all_flag ? "available" : "installed");
      break;
    case cmdline_parser_no_command:
      /* The parser does not return without a command, unless --command-optional is given. */
      break;
  }
  cmdline_parser_free(&args);
  return status;
}
