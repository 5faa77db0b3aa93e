/* The parser that argwright generates from bench/workload/workload.awd (with --conf-parser),
   on an argument vector ("argv FILE") or on a configuration file ("config FILE"). Built with
   BENCH_COMMAND, the parser of the same options under the command "run" (commands.awd, which
   run.sh writes): the vector is given after the command word. */
#include "cmdline.h"

#include "bench.h"

#ifdef BENCH_COMMAND
/* Parses one input once for its checksum, then times repeated rounds of the same parse. The main
   function leaves the input in file-scope variables, since the timing callback gets a null
   context, and a non-null config_path sends each parse to the configuration file instead of the
   vector. The checksum must be taken before the parsed structure is freed, because the result
   borrows its strings and arrays. */
typedef struct argwright_args_info_run bench_options;
#define OPTIONS_OF(a) (&(a)->run)
#else
typedef struct argwright_args_info bench_options;
#define OPTIONS_OF(a) (a)
#endif

static int bench_argc;
static char **bench_argv;
static const char *config_path;

static bench_result result_of(const struct argwright_args_info *all) {
  const bench_options *a = OPTIONS_OF(all);
  bench_result r;
  memset(&r, 0, sizeof r);
  r.verbose = a->verbose_flag;
  r.quiet_given = a->quiet_given != 0;
  r.count_given = a->count_given != 0;
  r.count = a->count_arg;
  r.size_given = a->size_given != 0;
  r.size = a->size_arg;
  r.ratio_given = a->ratio_given != 0;
  r.ratio = a->ratio_arg;
  /* An absent string becomes null, which the checksum hashes as the byte 0xff, apart from an empty
     string. */
  r.name = a->name_given ? a->name_arg : 0;
  r.output = a->output_given ? a->output_arg : 0;
  r.mode = (int)a->mode_arg;
  /* The number of times given doubles as the length of the array. */
  r.search_n = a->search_given;
  r.search = (const char *const *)a->search_arg;
  r.level_n = a->level_given;
  r.level = a->level_arg;
  r.jobs = a->jobs_arg;
  r.tag = a->tag_given ? a->tag_arg : 0;
  r.dry_run_given = a->dry_run_given != 0;
  r.debug = a->debug_flag;
  r.timeout_given = a->timeout_given != 0;
  r.timeout = a->timeout_arg;
  r.retries_given = a->retries_given != 0;
  r.retries = a->retries_arg;
  r.prefix = a->prefix_given ? a->prefix_arg : 0;
  r.user = a->user_given ? a->user_arg : 0;
  r.offset_given = a->offset_given != 0;
  r.offset = a->offset_arg;
  r.color = a->color_arg;
  return r;
}

static void parse(struct argwright_args_info *a) {
  if (config_path) {
    struct cmdline_parser_params params;
    cmdline_parser_params_init(&params);
    cmdline_parser_init(a);
    cmdline_parser_config_file(config_path, a, &params);
  } else {
    cmdline_parser(bench_argc, bench_argv, a);
  }
}

/* Frees inside the round, so releasing memory is timed too and rounds do not pile up storage. The
   returned count feeds bench_time's volatile sum. */
static long round_once(void *ctx) {
  struct argwright_args_info a;
  long n;
  (void)ctx;
  parse(&a);
  n = (long)OPTIONS_OF(&a)->search_given;
  cmdline_parser_free(&a);
  return n;
}

int main(int argc, char **argv) {
  struct argwright_args_info a;
  bench_result r;
  bench_sum sum;
  int config;
  if (argc != 3) {
    fprintf(stderr, "usage: %s argv|config FILE\n", argv[0]);
    return 2;
  }
  config = strcmp(argv[1], "config") == 0;
  if (config) {
    config_path = argv[2];
    bench_argc = 1;
  } else {
    bench_argv = bench_read_args(argv[2], &bench_argc);
#ifdef BENCH_COMMAND
    { /* the command word after the program name */
      char **with_command = (char **)malloc(((size_t)bench_argc + 2) * sizeof *with_command);
      with_command[0] = bench_argv[0];
      with_command[1] = (char *)"run";
      /* Starting at index 1, bench_argc pointers are the arguments plus the closing null: for
         bench, -v, x that copies 3 pointers into 5 slots. */
      memcpy(with_command + 2, bench_argv + 1, (size_t)bench_argc * sizeof *bench_argv);
      bench_argv = with_command;
      ++bench_argc;
    }
#endif
  }
  parse(&a);
  r = result_of(&a);
  sum = bench_checksum(&r);
  cmdline_parser_free(&a);
  /* The timing runs while the arguments are evaluated, so bench_faults is set before bench_report
     reads it. Passing 1 prints args=0 for a configuration file; the final 0 omits the setup
     figure. */
  bench_report(sum, config ? 1 : bench_argc, bench_time(round_once, 0, bench_budget()), 0);
  return 0;
}
