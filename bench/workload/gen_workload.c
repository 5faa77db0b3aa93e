/* Writes the generated parts of the bench workload into a directory:
     long.args        an argument vector of 20,000 elements, one a line, dominated by repeated
                      multiple options and comma lists (long-N.args: the same with N = 2,500,
                      5,000, 10,000, 40,000, 80,000 and 160,000 elements, to show whether the
                      cost per argument grows with the length);
     config.conf      a configuration file of 100,000 lines for the same options (and
                      config-12500.conf, config-800000.conf);
     scale-N.awd      descriptions of N options (N = 100, 500, 1000, 2000, 5000) for the
                      generation and compilation runs.
   "gen_workload DIR N..." writes only the descriptions of N options.
   The output depends on nothing but this program, so every run measures the same input. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static FILE *open_out(const char *dir, const char *name) {
  char path[4096];
  FILE *f;
  snprintf(path, sizeof path, "%s/%s", dir, name);
  f = fopen(path, "w");
  if (!f) {
    perror(path);
    exit(1);
  }
  return f;
}

/* Every single-valued option once, as a program's command line would carry them. */
static const char *const singles[] = {
    "-v", "-c", "8", "--size=1048576", "-r", "0.75", "--name=nightly", "-o", "out.bin",
    "--mode=slow", "-j", "4", "--tag=t1", "--dry-run", "--debug", "--timeout=2.5",
    "--retries=3", "--prefix=/usr/local", "--user=alice", "--offset=-4096", "--color=never"};

static void write_long_args(const char *dir, const char *name, size_t total) {
  FILE *f = open_out(dir, name);
  size_t k, n = 0;
  long i;
  for (k = 0; k < sizeof singles / sizeof *singles; ++k, ++n) fprintf(f, "%s\n", singles[k]);
  /* one round: 7 elements carrying 11 values */
  for (i = 0; n + 7 <= total; ++i, n += 7) {
    fprintf(f, "-I\nlib/a%ld,lib/b%ld,lib/c%ld\n", i, i, i);
    fprintf(f, "--search=usr/share/p%ld\n", i);
    fprintf(f, "-L\n%ld,%ld,%ld\n", i % 100, (i * 7) % 1000, i);
    fprintf(f, "--level=%ld\n", i);
    fprintf(f, "-Iinc%ld\n", i);
  }
  for (; n < total; ++n) fprintf(f, "--level=0\n");
  fclose(f);
}

static void write_config(const char *dir, const char *name, size_t total) {
  static const char *const head[] = {
      "# bench configuration: every single option once, then the multiple ones",
      "verbose", "count = 8", "size 1048576", "ratio=0.75", "name 'nightly build'",
      "output = \"out.bin\"", "mode = slow", "j 4", "tag=t1", "", "dry-run", "debug",
      "timeout = 2.5", "retries 3", "prefix = /usr/local", "user alice", "offset=-4096",
      "color never   # a comment after the value"};
  FILE *f = open_out(dir, name);
  size_t k, n = 0;
  long i;
  for (k = 0; k < sizeof head / sizeof *head; ++k, ++n) fprintf(f, "%s\n", head[k]);
  /* one round: 8 lines */
  for (i = 0; n + 8 <= total; ++i, n += 8) {
    fprintf(f, "search = lib/a%ld,lib/b%ld\n", i, i);
    fprintf(f, "level %ld\n", i % 1000);
    fprintf(f, "# note %ld\n", i);
    fprintf(f, "search 'path with blanks %ld'\n", i);
    fprintf(f, "level=%ld,%ld\n", i, i + 1);
    fprintf(f, "\n");
    fprintf(f, "  search=\"q/%ld\"   # trailing comment\n", i);
    fprintf(f, "L %ld\n", (i * 7) % 1000);
  }
  for (; n < total; ++n) fprintf(f, "level 0\n");
  fclose(f);
}

/* N options of the common kinds; the first ones get short letters. */
static void write_scale(const char *dir, int options) {
  static const char letters[] = "abcdefgijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUWXYZ0123456789";
  char name[64];
  FILE *f;
  int k;
  snprintf(name, sizeof name, "scale-%d.awd", options);
  f = open_out(dir, name);
  fprintf(f, "package \"scale\"\nversion \"1.0\"\npurpose \"A description of %d options.\"\n",
          options);
  for (k = 0; k < options; ++k) {
    char letter[2] = "-";
    if (k % 100 == 0) fprintf(f, "section \"Options %d to %d\"\n", k + 1, k + 100);
    if ((size_t)k < sizeof letters - 1) letter[0] = letters[k];
    fprintf(f, "option \"option-%05d\" %s \"option number %d\" ", k, letter, k);
    switch (k % 8) {
    case 0: fprintf(f, "flag off\n"); break;
    case 1: fprintf(f, "int default=\"%d\" optional\n", k); break;
    case 2: fprintf(f, "string typestr=\"text\" optional\n"); break;
    case 3: fprintf(f, "long optional\n"); break;
    case 4: fprintf(f, "double default=\"0.5\" optional\n"); break;
    case 5: fprintf(f, "enum values=\"one\",\"two\",\"three\" default=\"two\" optional\n"); break;
    case 6: fprintf(f, "string multiple optional\n"); break;
    default: fprintf(f, "optional\n"); break;
    }
  }
  fclose(f);
}

int main(int argc, char **argv) {
  static const int lengths[] = {2500, 5000, 10000, 40000, 80000, 160000};
  static const int scales[] = {100, 500, 1000, 2000, 5000};
  size_t k;
  int i;
  if (argc < 2) {
    fprintf(stderr, "usage: %s DIR [OPTIONS...]\n", argv[0]);
    return 2;
  }
  if (argc > 2) {
    for (i = 2; i < argc; ++i) {
      int n = atoi(argv[i]);
      if (n < 1) {
        fprintf(stderr, "%s: not a number of options: %s\n", argv[0], argv[i]);
        return 2;
      }
      write_scale(argv[1], n);
    }
    return 0;
  }
  write_long_args(argv[1], "long.args", 20000);
  for (k = 0; k < sizeof lengths / sizeof *lengths; ++k) {
    char name[64];
    snprintf(name, sizeof name, "long-%d.args", lengths[k]);
    write_long_args(argv[1], name, (size_t)lengths[k]);
  }
  write_config(argv[1], "config.conf", 100000);
  write_config(argv[1], "config-12500.conf", 12500);
  write_config(argv[1], "config-800000.conf", 800000);
  for (k = 0; k < sizeof scales / sizeof *scales; ++k) write_scale(argv[1], scales[k]);
  return 0;
}
