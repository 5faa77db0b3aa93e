/* The limit on an argument vector: a hand-written getopt_long loop doing the work the
   generated parser does for the workload of bench/workload/workload.awd, and nothing else
   (limit_common.h). Long-only options get their own return codes, so no name comparison
   follows getopt_long's own search of its table. Built with BENCH_COMMAND, the limit of a
   program with commands: a getopt_long loop over its global options (one, --root), which ends
   at the command word "run", then the loop above over the words after it, as a hand-written
   program with commands would read them. */
#define _POSIX_C_SOURCE 200809L
#include <getopt.h>

#include "limit_common.h"

static struct option long_options[sizeof options / sizeof *options];

#ifdef BENCH_COMMAND
static const struct option global_options[] = {{"root", required_argument, 0, 'R'}, {0, 0, 0, 0}};
static const char *root;
#endif

static int parse(int argc, char **argv, args *a) {
  int c;
#ifdef BENCH_COMMAND
  optind = 0;
  opterr = 1;
  root = NULL;
  while ((c = getopt_long(argc, argv, "+", global_options, 0)) != -1)
    if (c != 'R') return 1;
    else root = optarg;
  if (optind >= argc || strcmp(argv[optind], "run") != 0) return 1;
  argc -= optind; /* the command word stands where the program name stood */
  argv += optind;
#endif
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
#ifdef BENCH_COMMAND
  { /* the command word after the program name */
    char **with_command = (char **)malloc(((size_t)bench_argc + 2) * sizeof *with_command);
    with_command[0] = bench_argv[0];
    with_command[1] = (char *)"run";
    memcpy(with_command + 2, bench_argv + 1, (size_t)bench_argc * sizeof *bench_argv);
    bench_argv = with_command;
    ++bench_argc;
  }
#endif
  if (parse(bench_argc, bench_argv, &a)) return EXIT_FAILURE;
  r = result_of(&a);
  sum = bench_checksum(&r);
  free_args(&a);
  bench_report(sum, bench_argc, bench_time(round_once, 0, bench_budget()), 0);
  return 0;
}
