/* The C library's getopt_long, for comparison. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <getopt.h>

#include "driver.h"

/* The embedded version clears optopt when a scan restarts; the C library
   keeps the one of the last error of an earlier scan.  To compare scans
   from the same start, an unknown long option (which sets optopt to 0) is
   scanned first. */
static void
clear_optopt (void)
{
  static const struct option one[] = { { "known", 0, NULL, 'k' }, { NULL, 0, NULL, 0 } };
  static char prog[] = "clear", unknown[] = "--unknown";
  char *argv[] = { prog, unknown, NULL };
  int saved_opterr = opterr;

  optind = 0;
  opterr = 0;
  getopt_long (2, argv, "", one, NULL);
  opterr = saved_opterr;
}

#define SCAN_PREPARE clear_optopt

#define SCAN_NAME lib_scan
#define SCAN_GETOPT_LONG getopt_long
#define SCAN_OPTARG optarg
#define SCAN_OPTIND optind
#define SCAN_OPTERR opterr
#define SCAN_OPTOPT optopt
#include "scan.h"
