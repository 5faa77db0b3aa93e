/* The driver of the differential test: runs a few parser calls on one structure of the
   parser generated from diff.awd, then prints everything the structure holds.

     prog STEPS [ARG]...

   STEPS is a list of steps separated by commas, run in this order; the ARGs are the command
   line that the steps c, 2 and x parse (behind the program name prog). In a step, O, I, R, A
   and P stand for the digits of override, initialize, check_required, check_ambiguity and
   print_errors:

     c       cmdline_parser                  2OIR    cmdline_parser2
     xOIRAP  cmdline_parser_ext
     fOIRAP  cmdline_parser_config_file on case.conf
     gOIR    cmdline_parser_configfile on case.conf
     sOIRAP  cmdline_parser_string_ext on the text of case.str, program name "strprog"
     nOIRAP  the same without a program name
     t       cmdline_parser_string on the text of case.str, program name "strprog"
     r       cmdline_parser_required, program name "req"
     h, H, D, V  print the help, full help, detailed help, version

   Each step prints its result. At the end the structure is dumped to standard output, saved
   to saved.conf (whose text is printed), printed field by field and freed. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "cmdline.h"

static struct argwright_args_info ai;

static void text(const char *name, const char *s) {
  if (s)
    printf("%s=[%s]\n", name, s);
  else
    printf("%s=(null)\n", name);
}

static char *read_text(const char *path) {
  FILE *f = fopen(path, "rb");
  char *s;
  long n;
  if (!f) return 0;
  fseek(f, 0, SEEK_END);
  n = ftell(f);
  fseek(f, 0, SEEK_SET);
  s = (char *)malloc((size_t)n + 1);
  if (fread(s, 1, (size_t)n, f) != (size_t)n) n = 0;
  s[n] = '\0';
  fclose(f);
  return s;
}

static int digit(const char *step, int i) { return step[i] == '1'; }

static void params_of(const char *step, struct cmdline_parser_params *p) {
  cmdline_parser_params_init(p);
  p->override = digit(step, 1);
  p->initialize = digit(step, 2);
  p->check_required = digit(step, 3);
  p->check_ambiguity = digit(step, 4);
  p->print_errors = digit(step, 5);
}

static int run_step(const char *step, int argc, char **argv) {
  struct cmdline_parser_params p;
  char *s;
  int r = 0;
  switch (step[0]) {
  case 'c': return cmdline_parser(argc, argv, &ai);
  case '2': return cmdline_parser2(argc, argv, &ai, digit(step, 1), digit(step, 2), digit(step, 3));
  case 'x': params_of(step, &p); return cmdline_parser_ext(argc, argv, &ai, &p);
  case 'f': params_of(step, &p); return cmdline_parser_config_file("case.conf", &ai, &p);
  case 'g': return cmdline_parser_configfile("case.conf", &ai, digit(step, 1), digit(step, 2), digit(step, 3));
  case 's':
  case 'n':
  case 't':
    s = read_text("case.str");
    if (!s) return -1;
    if (step[0] == 't') {
      r = cmdline_parser_string(s, &ai, "strprog");
    } else {
      params_of(step, &p);
      r = cmdline_parser_string_ext(s, &ai, step[0] == 's' ? "strprog" : 0, &p);
    }
    free(s);
    return r;
  case 'r': return cmdline_parser_required(&ai, "req");
  case 'h': cmdline_parser_print_help(); return 0;
  case 'H': cmdline_parser_print_full_help(); return 0;
  case 'D': cmdline_parser_print_detailed_help(); return 0;
  case 'V': cmdline_parser_print_version(); return 0;
  default: return -1;
  }
}

/* The common fields of an option with an argument. */
#define GIVEN(v) printf(#v "_given=%u\n", ai.v##_given)
#define ORIG(v) text(#v "_orig", ai.v##_orig)
#define HELP(v) text(#v "_help", ai.v##_help)
#define STR(v) (GIVEN(v), text(#v "_arg", ai.v##_arg), ORIG(v), HELP(v))
#define NUM(v, fmt, type) (GIVEN(v), printf(#v "_arg=" fmt "\n", (type)ai.v##_arg), ORIG(v), HELP(v))
#define FLAG(v) (GIVEN(v), printf(#v "_flag=%d\n", ai.v##_flag), HELP(v))
#define NOARG(v) (GIVEN(v), HELP(v))

/* A multiple option: its bounds and both arrays. After a parse that did not give the option,
   an option with a default holds one value and one null text. */
#define LIST(v, fmt, type)                                                                    \
  do {                                                                                        \
    unsigned i_, n_ = ai.v##_given ? ai.v##_given : (ai.v##_arg ? 1u : 0u);                   \
    GIVEN(v);                                                                                 \
    printf(#v "_min=%u " #v "_max=%u\n", ai.v##_min, ai.v##_max);                             \
    for (i_ = 0; i_ < n_; ++i_) {                                                             \
      printf(#v "[%u]=" fmt " ", i_, (type)ai.v##_arg[i_]);                                   \
      text("orig", ai.v##_orig ? ai.v##_orig[i_] : "(no array)");                             \
    }                                                                                         \
    HELP(v);                                                                                  \
  } while (0)
#define STRLIST(v)                                                                            \
  do {                                                                                        \
    unsigned i_, n_ = ai.v##_given ? ai.v##_given : (ai.v##_arg ? 1u : 0u);                   \
    GIVEN(v);                                                                                 \
    printf(#v "_min=%u " #v "_max=%u\n", ai.v##_min, ai.v##_max);                             \
    for (i_ = 0; i_ < n_; ++i_) {                                                             \
      text(#v "[]", ai.v##_arg ? ai.v##_arg[i_] : "(no array)");                              \
      text("orig", ai.v##_orig ? ai.v##_orig[i_] : "(no array)");                             \
    }                                                                                         \
    HELP(v);                                                                                  \
  } while (0)
#define MULTI_NOARG(v) (GIVEN(v), printf(#v "_min=%u " #v "_max=%u\n", ai.v##_min, ai.v##_max), HELP(v))

static void print_fields(void) {
  unsigned i;
  NOARG(help);
  NOARG(detailed_help);
  NOARG(full_help);
  NOARG(version);
  FLAG(verbose);
  FLAG(colour);
  NOARG(quiet);
  STR(name);
  STR(title);
  NUM(count, "%d", int);
  NUM(small, "%d", int);
  NUM(size, "%ld", long);
  NUM(ratio, "%.9g", double);
  NUM(scale, "%.17g", double);
  NUM(precise, "%.21Lg", long double);
  NUM(big, "%lld", long long);
  NUM(tiny, "%d", int);
  NUM(ceiling, "%.9g", double);
  NUM(exact, "%.21Lg", long double);
  NOARG(query);
  NUM(shape, "%d", int);
  STR(fruit);
  NUM(level, "%d", int);
  STR(opt);
  NUM(tune, "%d", int);
  STR(hue);
  NUM(limit_low, "%d", int);
  NUM(limit_high, "%d", int);
  STRLIST(tag);
  LIST(num, "%d", int);
  MULTI_NOARG(mark);
  LIST(weight, "%.17g", double);
  LIST(pick, "%d", int);
  STRLIST(word);
  LIST(id, "%lld", long long);
  LIST(shorts, "%d", int);
  LIST(zero, "%d", int);
  LIST(ranks, "%ld", long);
  LIST(fractions, "%.9g", double);
  LIST(exacts, "%.21Lg", long double);
  LIST(moods, "%d", int);
  STR(input);
  STR(output);
  NUM(secret, "%d", int);
  STR(deep);
  STRLIST(files);
  NOARG(json);
  STR(xml);
  NUM(indent, "%d", int);
  NOARG(stdin);
  STR(file);
  STRLIST(url);
  printf("url_group=%d\n", ai.url_group);
  MULTI_NOARG(pipe);
  printf("pipe_group=%d\n", ai.pipe_group);
  NOARG(turbo);
  NUM(threads, "%d", int);
  NOARG(check);
  NUM(retries, "%d", int);
  MULTI_NOARG(paranoid);
  printf("format_group_counter=%d source_group_counter=%d\n", ai.format_group_counter,
         ai.source_group_counter);
  printf("fast_mode_counter=%d safe_mode_counter=%d\n", ai.fast_mode_counter, ai.safe_mode_counter);
  printf("inputs_num=%u\n", ai.inputs_num);
  for (i = 0; i < ai.inputs_num; ++i) text("input", ai.inputs[i]);
}

int main(int argc, char **argv) {
  char *steps, *step;
  char *saved;
  if (argc < 2) {
    fprintf(stderr, "usage: %s STEPS [ARG]...\n", argv[0]);
    return 2;
  }
  /* a structure that no step has initialised yet frees as empty */
  memset(&ai, 0, sizeof ai);
  steps = argv[1];
  argv[1] = argv[0];
  for (step = strtok(steps, ","); step; step = strtok(0, ",")) {
    int r = run_step(step, argc - 1, argv + 1);
    printf("%s: %d\n", step, r);
  }
  printf("-- dump\n");
  printf("dump: %d\n", cmdline_parser_dump(stdout, &ai));
  printf("-- save\n");
  remove("saved.conf");
  printf("save: %d\n", cmdline_parser_file_save("saved.conf", &ai));
  saved = read_text("saved.conf");
  if (saved) fputs(saved, stdout);
  free(saved);
  printf("-- fields\n");
  print_fields();
  cmdline_parser_free(&ai);
  return 0;
}
