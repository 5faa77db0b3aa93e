/* What both hand-written limits share: the structure they fill, the conversions and checks
   of one option occurrence, and its release. Each value is converted with the same C library
   calls and checks as in the generated parser, every typed text is kept as a heap copy
   (string values get their own copy too, so that the value and the typed text can be freed
   apart, as in the generated structure), multiple values go straight into arrays that double
   when full, and repeated single options and enumerated or accepted values are rejected. */
#ifndef LIMIT_COMMON_H
#define LIMIT_COMMON_H

#include <limits.h>

#include "bench.h"

/* Converts, checks and stores options one occurrence at a time in an args structure that owns its
   heap strings. The calls go in a fixed order: start_args sets the defaults, apply handles each
   option code, finish_args checks for the required output, result_of gives a borrowed view for the
   checksum, and free_args releases everything. Conversion and check functions return nonzero
   (lookup a negative index) after printing a message, and apply passes that on as 1. What was
   stored before a rejection stays in the structure, so the caller still has to call free_args. */
enum { OPT_DRY_RUN = 256, OPT_DEBUG, OPT_TIMEOUT, OPT_RETRIES, OPT_PREFIX, OPT_USER, OPT_OFFSET,
       OPT_COLOR };

/* lookup returns positions in this list, so its order fixes the mode numbers, and the null entry
   ends its search. */
static const char *const mode_values[] = {"fast", "slow", "balanced", 0};
static const char *const color_values[] = {"auto", "always", "never", 0};

/* orig and arg run in parallel: entry i of both comes from the same list item, and they share n
   and cap. The element size of arg is not recorded, so all pushes to one array must pass the same
   size. */
typedef struct text_array {
  size_t n, cap;
  char **orig;
  void *arg; /* char ** or int * */
} text_array;

/* The given_ counters tell a typed value from a default, and the _orig fields hold the text as
   typed. search and level need no counter, as their n serves for it. */
typedef struct args {
  int verbose, quiet, dry_run, debug;
  unsigned given_verbose, given_quiet, given_dry_run, given_debug, given_count, given_size, given_ratio, given_name, given_output, given_mode,
      given_jobs, given_tag, given_timeout, given_retries, given_prefix, given_user,
      given_offset, given_color;
  int count, jobs, retries, mode;
  long size, offset;
  double ratio, timeout;
  char *name, *output, *tag, *prefix, *user, *color;
  char *count_orig, *size_orig, *ratio_orig, *name_orig, *output_orig, *mode_orig, *jobs_orig,
      *tag_orig, *timeout_orig, *retries_orig, *prefix_orig, *user_orig, *offset_orig,
      *color_orig;
  text_array search, level;
} args;

static char *copy(const char *s) {
  size_t n = strlen(s) + 1;
  char *c = (char *)malloc(n);
  memcpy(c, s, n);
  return c;
}

/* The old count is tested and then raised, so the first occurrence gives 0 and the second is
   rejected. */
static int repeated(unsigned *given, const char *name) {
  if ((*given)++) {
    fprintf(stderr, "bench: `--%s' option given more than once\n", name);
    return 1;
  }
  return 0;
}

/* Base 0 takes C notation: "0x10" is 16 and "010" is 8. A leftover character, as in "12k", is
   rejected, and out is written only on success. */
static int to_long(const char *s, long *out) {
  char *end;
  long v;
  /* strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
     number. */
  errno = 0;
  v = strtol(s, &end, 0);
  if (errno == ERANGE || *end != '\0') {
    fprintf(stderr, "bench: invalid numeric value: %s\n", s);
    return 1;
  }
  *out = v;
  return 0;
}

static int to_int(const char *s, int *out) {
  long v;
  if (to_long(s, &v)) return 1;
  /* Where long is 64 bits, 3000000000 passes to_long but does not fit an int; without this test
     the cast would change the value. */
  if (v < INT_MIN || v > INT_MAX) {
    fprintf(stderr, "bench: invalid numeric value: %s\n", s);
    return 1;
  }
  *out = (int)v;
  return 0;
}

static int to_double(const char *s, double *out) {
  char *end;
  double v;
  errno = 0;
  v = strtod(s, &end);
  if (errno == ERANGE || *end != '\0') {
    fprintf(stderr, "bench: invalid numeric value: %s\n", s);
    return 1;
  }
  *out = v;
  return 0;
}

/* Index of the accepted value that s names exactly or as a unique prefix, else -1. */
static int lookup(const char *s, const char *const *values, const char *name) {
  size_t len = strlen(s);
  int i, found = 0, last = -1;
  for (i = 0; values[i]; ++i)
    if (strncmp(s, values[i], len) == 0) {
      /* An exact match wins at once, whatever else it is a prefix of. Otherwise matches are
         counted: "au" finds just auto and gives 0, while "a" fits auto and always and is
         ambiguous. */
      if (values[i][len] == '\0') return i;
      ++found;
      last = i;
    }
  if (found == 1) return last;
  fprintf(stderr, "bench: %s argument, \"%s\", for option `--%s'\n",
          found ? "ambiguous" : "invalid", s, name);
  return -1;
}

/* Takes over orig, which free_args later frees, and copies size bytes from value. For search those
   bytes are a char pointer, so the array takes over that string too. */
static void push(text_array *a, char *orig, const void *value, size_t size) {
  if (a->n == a->cap) {
    /* Capacity goes 8, 16, 32; both arrays grow together because one cap describes them. */
    a->cap = a->cap ? 2 * a->cap : 8;
    a->orig = (char **)realloc(a->orig, a->cap * sizeof *a->orig);
    a->arg = realloc(a->arg, a->cap * size);
  }
  a->orig[a->n] = orig;
  memcpy((char *)a->arg + a->n * size, value, size);
  a->n++;
}

/* Each value of a comma list (a backslash before a comma keeps the comma), as a new string. */
static char *next_value(const char **cursor) {
  /* For the list a\,b,c the scan passes the escaped comma and stops at the second one, giving
     "a,b" and leaving the cursor at c. A comma at the very start of an item ends it at once, so
     "a,,b" has an empty middle item. A trailing comma adds nothing: the cursor becomes null, which
     tells the callers to stop. */
  const char *s = *cursor, *p = s;
  char *v, *w;
  if (!s) return 0;
  while (*p && !(*p == ',' && (p == s || p[-1] != '\\'))) ++p;
  /* Dropping backslashes can only shorten the item, so its raw length plus the terminator is
     enough. */
  v = w = (char *)malloc((size_t)(p - s) + 1);
  for (; s < p; ++s)
    if (!(*s == '\\' && s[1] == ',')) *w++ = *s;
  *w = '\0';
  *cursor = (*p == ',' && p[1] != '\0') ? p + 1 : 0;
  return v;
}

static int add_search_dirs(args *a, const char *list) {
  const char *cursor = list;
  do {
    char *orig = next_value(&cursor);
    char *value = copy(orig);
    push(&a->search, orig, &value, sizeof value);
  } while (cursor);
  return 0;
}

static int add_levels(args *a, const char *list) {
  const char *cursor = list;
  do {
    char *orig = next_value(&cursor);
    int value;
    if (to_int(orig, &value)) {
      /* This text is not in the array yet, so free_args would not find it. For "1,x" the 1 stays
         stored and is released there, and x is freed here. */
      free(orig);
      return 1;
    }
    push(&a->level, orig, &value, sizeof value);
  } while (cursor);
  return 0;
}

/* Works at any stage after start_args, because unset pointers are null and empty arrays have n of
   0. It does not clear the pointers, so call it once per start_args. */
static void free_args(args *a) {
  size_t i;
  /* A new string field in args must be listed here too, or it leaks on every round. */
  char **strings[] = {&a->name, &a->output, &a->tag, &a->prefix, &a->user, &a->color,
                      &a->count_orig, &a->size_orig, &a->ratio_orig, &a->name_orig,
                      &a->output_orig, &a->mode_orig, &a->jobs_orig, &a->tag_orig,
                      &a->timeout_orig, &a->retries_orig, &a->prefix_orig, &a->user_orig,
                      &a->offset_orig, &a->color_orig};
  for (i = 0; i < sizeof strings / sizeof *strings; ++i) free(*strings[i]);
  for (i = 0; i < a->search.n; ++i) {
    free(a->search.orig[i]);
    free(((char **)a->search.arg)[i]);
  }
  for (i = 0; i < a->level.n; ++i) free(a->level.orig[i]);
  free(a->search.orig);
  free(a->search.arg);
  free(a->level.orig);
  free(a->level.arg);
}


/* The options: the code getopt_long returns for each (its short letter, or a code above
   the characters for a long-only one) and whether it takes an argument. */
typedef struct option_entry {
  const char *name;
  int code;
  int has_arg;
} option_entry;

/* The codes must agree with the cases in apply, and the letters with the short option string given
   to getopt_long. The entry with a null name ends the table. */
static const option_entry options[] = {
    {"help", 'h', 0},         {"version", 'V', 0},        {"verbose", 'v', 0},
    {"quiet", 'q', 0},        {"count", 'c', 1},          {"size", 's', 1},
    {"ratio", 'r', 1},        {"name", 'n', 1},           {"output", 'o', 1},
    {"mode", 'm', 1},         {"search", 'I', 1},        {"level", 'L', 1},
    {"jobs", 'j', 1},         {"tag", 't', 1},            {"dry-run", OPT_DRY_RUN, 0},
    {"debug", OPT_DEBUG, 0},  {"timeout", OPT_TIMEOUT, 1}, {"retries", OPT_RETRIES, 1},
    {"prefix", OPT_PREFIX, 1}, {"user", OPT_USER, 1},     {"offset", OPT_OFFSET, 1},
    {"color", OPT_COLOR, 1},  {0, 0, 0}};

static void start_args(args *a) {
  memset(a, 0, sizeof *a);
  a->mode = 2;
  a->jobs = 1;
  /* The default is a heap copy because apply and free_args both pass color to free. */
  a->color = copy("auto");
}

/* Expands inside apply: it uses that function's a and value and returns from it, so a case needs
   no break. */
#define STRING_OPTION(field, name)                                                           \
  if (repeated(&a->given_##field, name)) return 1;                                           \
  a->field = copy(value);                                                                    \
  a->field##_orig = copy(value);                                                             \
  return 0;

/* The repeat test runs first, so a second occurrence never overwrites the first value. The typed
   text is copied only once the conversion has succeeded. */
#define NUMBER_OPTION(field, name, convert)                                                  \
  if (repeated(&a->given_##field, name) || convert(value, &a->field)) return 1;              \
  a->field##_orig = copy(value);                                                             \
  return 0;

/* One occurrence of the option with this code; 1 after a message when it is rejected. */
static int apply(args *a, int code, const char *value) {
  int i;
  switch (code) {
  case 'h':
  case 'V':
    exit(EXIT_SUCCESS);
  case 'v':
    if (repeated(&a->given_verbose, "verbose")) return 1;
    a->verbose = !a->verbose;
    return 0;
  case 'q':
    if (repeated(&a->given_quiet, "quiet")) return 1;
    a->quiet = 1;
    return 0;
  case 'c': NUMBER_OPTION(count, "count", to_int)
  case 's': NUMBER_OPTION(size, "size", to_long)
  case 'r': NUMBER_OPTION(ratio, "ratio", to_double)
  case 'n': STRING_OPTION(name, "name")
  case 'o': STRING_OPTION(output, "output")
  case 'm':
    if (repeated(&a->given_mode, "mode") || (i = lookup(value, mode_values, "mode")) < 0)
      return 1;
    a->mode = i;
    a->mode_orig = copy(value);
    return 0;
  case 'I': return add_search_dirs(a, value);
  case 'L': return add_levels(a, value);
  case 'j': NUMBER_OPTION(jobs, "jobs", to_int)
  case 't': STRING_OPTION(tag, "tag")
  case OPT_DRY_RUN:
    if (repeated(&a->given_dry_run, "dry-run")) return 1;
    a->dry_run = 1;
    return 0;
  case OPT_DEBUG:
    if (repeated(&a->given_debug, "debug")) return 1;
    a->debug = !a->debug;
    return 0;
  case OPT_TIMEOUT: NUMBER_OPTION(timeout, "timeout", to_double)
  case OPT_RETRIES: NUMBER_OPTION(retries, "retries", to_int)
  case OPT_PREFIX: STRING_OPTION(prefix, "prefix")
  case OPT_USER: STRING_OPTION(user, "user")
  case OPT_OFFSET: NUMBER_OPTION(offset, "offset", to_long)
  case OPT_COLOR:
    if (repeated(&a->given_color, "color") || (i = lookup(value, color_values, "color")) < 0)
      return 1;
    /* Releases the default "auto" after the new word is accepted. color gets the full word and
       color_orig the typed one: "au" stores "auto" and "au". */
    free(a->color);
    a->color = copy(color_values[i]);
    a->color_orig = copy(value);
    return 0;
  default:
    return 1;
  }
}

/* Makes sense only after the last option, since output may come anywhere in the vector. */
static int finish_args(args *a) {
  if (!a->given_output) {
    fprintf(stderr, "bench: '--output' ('-o') option required\n");
    return 1;
  }
  return 0;
}

/* Copies pointers, not text, so the result is valid only until free_args. Strings that were not
   given are still null from start_args. */
static bench_result result_of(const args *a) {
  bench_result r;
  memset(&r, 0, sizeof r);
  r.verbose = a->verbose;
  r.quiet_given = a->quiet;
  r.count_given = a->given_count != 0;
  r.count = a->count;
  r.size_given = a->given_size != 0;
  r.size = a->size;
  r.ratio_given = a->given_ratio != 0;
  r.ratio = a->ratio;
  r.name = a->name;
  r.output = a->output;
  r.mode = a->mode;
  r.search_n = a->search.n;
  r.search = (const char *const *)a->search.arg;
  r.level_n = a->level.n;
  r.level = (const int *)a->level.arg;
  r.jobs = a->jobs;
  r.tag = a->tag;
  r.dry_run_given = a->dry_run;
  r.debug = a->debug;
  r.timeout_given = a->given_timeout != 0;
  r.timeout = a->timeout;
  r.retries_given = a->given_retries != 0;
  r.retries = a->retries;
  r.prefix = a->prefix;
  r.user = a->user;
  r.offset_given = a->given_offset != 0;
  r.offset = a->offset;
  r.color = a->color;
  return r;
}

#endif
