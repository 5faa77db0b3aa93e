/* Shared by every C and C++ bench program: reading an argument vector, the timing loop and
   the checksum of what a program parsed.

   A program reads its vector from a file (one argument a line, "bench" prepended as the
   program name), parses it once to compute the checksum, then repeats the parse (and the
   release of what it stored) until the time budget is spent, and prints one line:

     checksum=<16 hex digits> args=<arguments without the program name> ns_per_parse=<n>
       faults_per_parse=<n> [ns_per_parse_setup=<n>]

   The setup figure, for libraries whose parser is an object built at run time, includes
   building that object on every round; the first reuses one object. faults_per_parse counts
   the page faults of the first figure's rounds (see bench_keep_memory). */
#ifndef BENCH_H
#define BENCH_H

#include <errno.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What every program parsed, in the order of bench/workload/workload.awd. Options with a
   default (mode, jobs, color) always have a value; the others count only when given. */
typedef struct bench_result {
  int verbose;                 /* flag state */
  int quiet_given;
  int count_given; long long count;
  int size_given; long long size;
  int ratio_given; double ratio;
  const char *name;            /* null when not given */
  const char *output;
  int mode;                    /* index in fast, slow, balanced */
  size_t search_n; const char *const *search;
  size_t level_n; const int *level;
  long long jobs;
  const char *tag;
  int dry_run_given;
  int debug;
  int timeout_given; double timeout;
  int retries_given; long long retries;
  const char *prefix;
  const char *user;
  int offset_given; long long offset;
  const char *color;
} bench_result;

/* FNV-1a, 64 bits, over a fixed byte form of each value (bench/argparse_bench.py does the
   same): integers and counts as 8 little-endian bytes, doubles as their IEEE-754 bits in the
   same order, a string as its bytes and a zero byte, an absent string as the byte 0xff. */
typedef uint64_t bench_sum;

static inline bench_sum bench_bytes(bench_sum h, const void *p, size_t n) {
  const unsigned char *b = (const unsigned char *)p;
  size_t i;
  for (i = 0; i < n; ++i) {
    h ^= b[i];
    h *= 1099511628211ULL;
  }
  return h;
}

static inline bench_sum bench_i64(bench_sum h, long long v) {
  unsigned char b[8];
  uint64_t u = (uint64_t)v;
  int i;
  for (i = 0; i < 8; ++i) b[i] = (unsigned char)(u >> (8 * i));
  return bench_bytes(h, b, 8);
}

static inline bench_sum bench_f64(bench_sum h, double v) {
  uint64_t u;
  memcpy(&u, &v, sizeof u);
  return bench_i64(h, (long long)u);
}

static inline bench_sum bench_str(bench_sum h, const char *s) {
  if (!s) {
    unsigned char absent = 0xff;
    return bench_bytes(h, &absent, 1);
  }
  return bench_bytes(h, s, strlen(s) + 1);
}

static inline bench_sum bench_checksum(const bench_result *r) {
  bench_sum h = 1469598103934665603ULL;
  size_t i;
  h = bench_i64(h, r->verbose);
  h = bench_i64(h, r->quiet_given);
  h = bench_i64(h, r->count_given);
  if (r->count_given) h = bench_i64(h, r->count);
  h = bench_i64(h, r->size_given);
  if (r->size_given) h = bench_i64(h, r->size);
  h = bench_i64(h, r->ratio_given);
  if (r->ratio_given) h = bench_f64(h, r->ratio);
  h = bench_str(h, r->name);
  h = bench_str(h, r->output);
  h = bench_i64(h, r->mode);
  h = bench_i64(h, (long long)r->search_n);
  for (i = 0; i < r->search_n; ++i) h = bench_str(h, r->search[i]);
  h = bench_i64(h, (long long)r->level_n);
  for (i = 0; i < r->level_n; ++i) h = bench_i64(h, r->level[i]);
  h = bench_i64(h, r->jobs);
  h = bench_str(h, r->tag);
  h = bench_i64(h, r->dry_run_given);
  h = bench_i64(h, r->debug);
  h = bench_i64(h, r->timeout_given);
  if (r->timeout_given) h = bench_f64(h, r->timeout);
  h = bench_i64(h, r->retries_given);
  if (r->retries_given) h = bench_i64(h, r->retries);
  h = bench_str(h, r->prefix);
  h = bench_str(h, r->user);
  h = bench_i64(h, r->offset_given);
  if (r->offset_given) h = bench_i64(h, r->offset);
  h = bench_str(h, r->color);
  return h;
}

/* The argument vector of a file, one argument a line, after the program name "bench". The
   strings live as long as the process. */
static inline char **bench_read_args(const char *path, int *argc) {
  FILE *f = fopen(path, "rb");
  char *text;
  long size;
  size_t n = 1, i;
  char **argv;
  if (!f || fseek(f, 0, SEEK_END) != 0 || (size = ftell(f)) < 0 || fseek(f, 0, SEEK_SET) != 0) {
    fprintf(stderr, "bench: cannot read %s\n", path);
    exit(2);
  }
  text = (char *)malloc((size_t)size + 1);
  if (!text || fread(text, 1, (size_t)size, f) != (size_t)size) {
    fprintf(stderr, "bench: cannot read %s\n", path);
    exit(2);
  }
  fclose(f);
  text[size] = '\0';
  for (i = 0; i < (size_t)size; ++i)
    if (text[i] == '\n') ++n;
  argv = (char **)malloc((n + 2) * sizeof *argv);
  argv[0] = (char *)"bench";
  n = 1;
  {
    char *p = text;
    while (*p) {
      char *nl = strchr(p, '\n');
      if (nl) *nl = '\0';
      argv[n++] = p;
      if (!nl) break;
      p = nl + 1;
    }
  }
  argv[n] = 0;
  *argc = (int)n;
  return argv;
}

/* The process's CPU time: on a shared machine it leaves out the time the process waits for
   a core, which wall time would add at random. */
static inline double bench_now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

/* The C library's allocator gives the top of its heap back to the system once more than a
   threshold of it is free, and serves large blocks with mmap of their own. A program that
   repeats a parse then pays page faults every round for the memory it touches anew, the
   more the larger its arrays grow; a program whose arrays double as they fill (the limits)
   pays more than one that sizes them once per parse (the generated parser), which makes the
   ratios between them flatter than the work. Every C and C++ bench program therefore keeps
   its memory: no trimming and no mmap, so after the first round a parse reuses pages already
   faulted in. BENCH_KEEP_MEMORY=0 leaves the allocator as it is, to see the difference. */
static inline void bench_keep_memory(void) {
  const char *keep = getenv("BENCH_KEEP_MEMORY");
  if (keep && strcmp(keep, "0") == 0) return;
#if defined(M_TRIM_THRESHOLD) && defined(M_MMAP_MAX)
  mallopt(M_TRIM_THRESHOLD, -1);
  mallopt(M_MMAP_MAX, 0);
#endif
}

static inline long bench_faults_now(void) {
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

/* Page faults per call in the batch that gave the first figure of bench_time. */
static double bench_faults = -1;

/* Calls fn(ctx) in growing batches until one batch takes at least budget seconds, and
   returns the nanoseconds per call of that batch. The sum of fn's results goes to a volatile
   so that no call can be left out. With BENCH_ROUNDS set, makes exactly that many calls. */
static volatile long bench_sink;

static inline double bench_time(long (*fn)(void *), void *ctx, double budget) {
  long batch = 1, i;
  const char *rounds = getenv("BENCH_ROUNDS");
  bench_keep_memory();
  if (rounds) {
    /* a fixed number of calls, for counting instructions under a profiler */
    double t0 = bench_now();
    long n = strtol(rounds, 0, 10), s = 0;
    for (i = 0; i < n; ++i) s += fn(ctx);
    bench_sink += s;
    return n > 0 ? (bench_now() - t0) * 1e9 / (double)n : 0;
  }
  for (;;) {
    long f0 = bench_faults_now();
    double t0 = bench_now(), t;
    long s = 0;
    for (i = 0; i < batch; ++i) s += fn(ctx);
    t = bench_now() - t0;
    bench_sink += s;
    if (t >= budget) {
      if (bench_faults < 0) bench_faults = (double)(bench_faults_now() - f0) / (double)batch;
      return t * 1e9 / (double)batch;
    }
    /* aim just past the budget once a batch is long enough to predict from */
    if (t > budget / 16)
      batch = (long)((double)batch * budget * 1.1 / t) + 1;
    else
      batch *= 2;
  }
}

/* The time budget of one measurement: BENCH_BUDGET seconds, 0.25 when unset. */
static inline double bench_budget(void) {
  const char *b = getenv("BENCH_BUDGET");
  double v = b ? strtod(b, 0) : 0.25;
  return v > 0 ? v : 0.25;
}

/* Whether to measure the round that builds the parser object too: unless BENCH_SETUP=0
   (the run script turns it off for the long inputs, where building is negligible). */
static inline int bench_setup_wanted(void) {
  const char *s = getenv("BENCH_SETUP");
  return !(s && strcmp(s, "0") == 0);
}

static inline void bench_report(bench_sum sum, int argc, double ns, double ns_setup) {
  (void)bench_sink;
  printf("checksum=%016llx args=%d ns_per_parse=%.1f", (unsigned long long)sum, argc - 1, ns);
  if (bench_faults >= 0) printf(" faults_per_parse=%.2f", bench_faults);
  if (ns_setup > 0) printf(" ns_per_parse_setup=%.1f", ns_setup);
  printf("\n");
}

#ifdef __cplusplus
}
#endif

#endif
