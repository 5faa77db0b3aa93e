/* The C library's getopt_long, for comparison. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <getopt.h>

#include "driver.h"

/* scan.h pastes these names in as text, so the scan uses the C library's own globals. */
#define SCAN_NAME lib_scan
#define SCAN_GETOPT_LONG getopt_long
#define SCAN_OPTARG optarg
#define SCAN_OPTIND optind
#define SCAN_OPTERR opterr
#define SCAN_OPTOPT optopt
#include "scan.h"
