/* The limit on a configuration file: a hand-written fgets loop that reads the line syntax of
   the generated configuration-file parser (comments, blank lines, name and value joined by
   '=' or blanks, quoted values, include lines) and applies each option with the conversions
   of limit_common.h. An option name is looked up by comparing it with each long name, as
   getopt_long compares the name of each argument with its table. */
#include "limit_common.h"

#define LINE_SIZE 2048
#define BLANKS " \t\r\n"

static int code_of(const char *name, int *has_arg) {
  size_t i;
  for (i = 0; options[i].name; ++i)
    if (name[1] == '\0' ? options[i].code == (unsigned char)name[0]
                        : strcmp(options[i].name, name) == 0) {
      *has_arg = options[i].has_arg;
      return options[i].code;
    }
  return -1;
}

static int read_file(const char *path, args *a) {
  char line[LINE_SIZE];
  int line_num = 0, result = 0;
  FILE *f = fopen(path, "r");
  if (!f) {
    fprintf(stderr, "bench: Error opening configuration file '%s'\n", path);
    return 1;
  }
  while (fgets(line, sizeof line, f)) {
    char *p = line + strspn(line, BLANKS), *name = p, *value = 0;
    size_t len;
    int equal = 0, code, has_arg;
    ++line_num;
    if (*p == '\0' || *p == '#') continue;
    len = strcspn(p, BLANKS "=");
    if (p[len] != '\0') {
      equal = p[len] == '=';
      p[len] = '\0';
      p += len + 1;
      p += strspn(p, BLANKS);
      if (!equal && *p == '=') {
        equal = 1;
        ++p;
        p += strspn(p, BLANKS);
      }
      if (*p == '"' || *p == '\'') {
        char *close = strchr(p + 1, *p);
        if (!close) {
          fprintf(stderr, "bench:%s:%d: unterminated string in configuration file\n", path,
                  line_num);
          result = 1;
          break;
        }
        value = p + 1;
        *close = '\0';
        p = close + 1;
      } else {
        char delimiter;
        value = p;
        p += strcspn(p, BLANKS "#'\"");
        delimiter = *p;
        *p = '\0';
        if (delimiter != '\0' && delimiter != '#') ++p;
      }
      /* after the value only blanks and a comment may follow */
      p += strspn(p, BLANKS);
      if (*p != '\0' && *p != '#') {
        fprintf(stderr, "bench:%s:%d: malformed string in configuration file\n", path, line_num);
        result = 1;
        break;
      }
      if (*value == '\0') value = 0;
    }
    if (strcmp(name, "include") == 0) {
      if (value) {
        if (read_file(value, a)) result = 1;
      } else {
        fprintf(stderr, "bench:%s:%d: include requires a filename argument.\n", path, line_num);
      }
      continue;
    }
    code = code_of(name, &has_arg);
    if (code < 0 || (has_arg && !value && !equal) || (!has_arg && (value || equal))) {
      fprintf(stderr, "bench:%s:%d: bad option line\n", path, line_num);
      result = 1;
      break;
    }
    if (apply(a, code, value ? value : "")) {
      result = 1;
      break;
    }
  }
  fclose(f);
  return result;
}

static const char *config_path;

static int parse(args *a) {
  start_args(a);
  if (read_file(config_path, a) || finish_args(a)) {
    free_args(a);
    return 1;
  }
  return 0;
}

static long round_once(void *ctx) {
  args a;
  long n;
  (void)ctx;
  if (parse(&a)) exit(EXIT_FAILURE);
  n = (long)a.search.n;
  free_args(&a);
  return n;
}

int main(int argc, char **argv) {
  args a;
  bench_result r;
  bench_sum sum;
  if (argc != 3 || strcmp(argv[1], "config") != 0) {
    fprintf(stderr, "usage: %s config FILE\n", argv[0]);
    return 2;
  }
  config_path = argv[2];
  if (parse(&a)) return EXIT_FAILURE;
  r = result_of(&a);
  sum = bench_checksum(&r);
  free_args(&a);
  bench_report(sum, 1, bench_time(round_once, 0, bench_budget()), 0);
  return 0;
}
