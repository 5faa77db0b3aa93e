/* Shared declarations of the getopt test driver.  The embedded getopt_long
   defines its own struct option, so each implementation lives in its own
   translation unit and is reached through the neutral types below. */
#ifndef GETOPT_DRIVER_H
#define GETOPT_DRIVER_H

#include <stddef.h>

/* A long option in neutral form; use_flag points the entry's flag at a
   variable of the scan, whose value the trace shows. */
struct drv_opt
{
  const char *name;
  int has_arg;
  int use_flag;
  int val;
};

#define DRV_MAX_OPTS 32
#define DRV_MAX_CALLS 100

/* A text that a scan writes its trace into. */
struct drv_buf
{
  char text[16384];
  size_t len;
};

void drv_printf (struct drv_buf *b, const char *format, ...);
/* Writes a result or optopt value: a printable character quoted, else the
   number. */
void drv_code (struct drv_buf *b, int c);

/* Restarts the scan (optind 0) and runs it to the end over argv, writing a
   line per call (result, optarg, optopt, long index, flag variable) and a
   last line with the final index and the final order of argv.  opts is
   terminated by a null name, or is null for no long-option table. */
void emb_scan (int argc, char **argv, const char *optstring,
               const struct drv_opt *opts, int print_errors, struct drv_buf *out);
void lib_scan (int argc, char **argv, const char *optstring,
               const struct drv_opt *opts, int print_errors, struct drv_buf *out);

/* One call of the embedded getopt_long without a long-option table and
   with messages off; restart sets custom_optind to 0 first. */
int emb_step (int argc, char **argv, const char *optstring, int restart);

#endif
