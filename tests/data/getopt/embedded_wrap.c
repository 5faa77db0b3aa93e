/* The embedded getopt_long as a generated source carries it: after the
   three standard headers and nothing else. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "custom_getopt.c"

#include "driver.h"

#define SCAN_NAME emb_scan
#define SCAN_GETOPT_LONG custom_getopt_long
#define SCAN_OPTARG custom_optarg
#define SCAN_OPTIND custom_optind
#define SCAN_OPTERR custom_opterr
#define SCAN_OPTOPT custom_optopt
#include "scan.h"

int
emb_step (int argc, char **argv, const char *optstring, int restart)
{
  if (restart)
    custom_optind = 0;
  custom_opterr = 0;
  return custom_getopt_long (argc, argv, optstring, NULL, NULL);
}
