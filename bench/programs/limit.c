/* The limit on an argument vector: a hand-written getopt_long loop doing the work the
   generated parser does for the workload of bench/workload/workload.awd, and nothing else
   (limit_common.h). Long-only options get their own return codes, so no name comparison
   follows getopt_long's own search of its table. */
#define _POSIX_C_SOURCE 200809L
#include <getopt.h>

#include "limit_common.h"

static struct option long_options[sizeof options / sizeof *options];

static int parse(int argc, char **argv, args *a) {
  int c;
  start_args(a);
  optind = 0;
  opterr = 1;
  while ((c = getopt_long(argc, argv, "hVvqc:s:r:n:o:m:I:L:j:t:", long_options, 0)) != -1)
    if (c == '?' || apply(a, c, optarg)) goto failure;
  if (finish_args(a)) goto failure;
  return 0;
failure:
  free_args(a);
  return 1;
}

static int bench_argc;
static char **bench_argv;

static long round_once(void *ctx) {
  args a;
  long n;
  (void)ctx;
  if (parse(bench_argc, bench_argv, &a)) exit(EXIT_FAILURE);
  n = (long)a.search.n;
  free_args(&a);
  return n;
}

int main(int argc, char **argv) {
  args a;
  bench_result r;
  bench_sum sum;
  size_t i;
  if (argc != 3 || strcmp(argv[1], "argv") != 0) {
    fprintf(stderr, "usage: %s argv FILE\n", argv[0]);
    return 2;
  }
  for (i = 0; options[i].name; ++i) {
    long_options[i].name = options[i].name;
    long_options[i].has_arg = options[i].has_arg;
    long_options[i].val = options[i].code;
  }
  bench_argv = bench_read_args(argv[2], &bench_argc);
  if (parse(bench_argc, bench_argv, &a)) return EXIT_FAILURE;
  r = result_of(&a);
  sum = bench_checksum(&r);
  free_args(&a);
  bench_report(sum, bench_argc, bench_time(round_once, 0, bench_budget()), 0);
  return 0;
}
