/* Test driver for the embedded getopt_long.
 *
 *   driver diff                 compares the embedded implementation with the
 *                               C library's on a table of hand-picked argument
 *                               vectors and on seeded random ones; prints each
 *                               mismatch and a final "agree:" line, exits 1 on
 *                               any mismatch
 *   driver trace [-e] [-n] [-l] OPTSTRING ARGV0 ARGS...
 *                               prints the trace of one scan: -e messages on,
 *                               -n no long-option table, -l the C library's
 *                               implementation instead of the embedded one
 *   driver restart              a scan stopped in the middle of a cluster and
 *                               after skipping non-options, then a restarted
 *                               scan of a fresh vector
 */
#define _POSIX_C_SOURCE 200112L

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "driver.h"

void
drv_printf (struct drv_buf *b, const char *format, ...)
{
  va_list ap;
  int n;
  size_t room = sizeof b->text - b->len;

  va_start (ap, format);
  n = vsnprintf (b->text + b->len, room, format, ap);
  va_end (ap);
  if (n < 0)
    return;
  b->len += (size_t) n < room ? (size_t) n : room - 1;
}

void
drv_code (struct drv_buf *b, int c)
{
  if (c > ' ' && c < 127)
    drv_printf (b, "'%c'", c);
  else
    drv_printf (b, "%d", c);
}

/* The fixed long-option table: abbreviations that are unique, ambiguous,
   or shared by entries equal in has_arg, flag and val (dup and duplicate,
   flagged and flagstaff); pairs that differ only in val (verbose and
   version), only in has_arg (output and outfile) and only in flag (zero and
   zero-flag); values beyond the character range and 0. */
static const struct drv_opt long_table[] = {
  { "alpha", 0, 0, 'a' },
  { "beta", 1, 0, 'b' },
  { "gamma", 2, 0, 'g' },
  { "verbose", 0, 0, 'v' },
  { "version", 0, 0, 'V' },
  { "flag", 1, 0, 300 },
  { "flagged", 0, 1, 7 },
  { "flagstaff", 0, 1, 7 },
  { "dup", 0, 0, 'd' },
  { "duplicate", 0, 0, 'd' },
  { "output", 1, 0, 'o' },
  { "outfile", 2, 0, 'o' },
  { "opt", 2, 0, 0 },
  { "zero", 2, 0, 0 },
  { "zero-flag", 2, 1, 0 },
  { NULL, 0, 0, 0 }
};

#define MAX_ARGS 16

struct vector
{
  const char *optstring;
  int no_long;
  const char *args[MAX_ARGS + 1];
};

/* Hand-picked vectors; element 0 is the program name. */
static const struct vector hand[] = {
  /* permutation */
  { "ab:g::vV", 0, { "p", "a", "-v", "b" } },
  { "ab:g::vV", 0, { "p", "n1", "-a", "n2", "n3", "-bX", "n4", "--gamma=1", "n5", "--", "-v", "n6" } },
  { "ab:g::vV", 0, { "p", "n1", "n2", "-a", "n3", "-v", "-V", "n4", "n5", "n6" } },
  { "ab:g::vV", 0, { "p", "n1", "n2", "n3", "-b", "X", "-a", "n4", "--beta", "Y", "n5" } },
  { "ab:g::vV", 0, { "p", "x", "y" } },
  { "ab:g::vV", 0, { "p" } },
  /* "--" */
  { "ab:g::vV", 0, { "p", "-v", "--", "-a" } },
  { "ab:g::vV", 0, { "p", "--" } },
  { "ab:g::vV", 0, { "p", "n", "--" } },
  { "ab:g::vV", 0, { "p", "n", "--", "m", "-a" } },
  { "ab:g::vV", 0, { "p", "n", "-a", "--", "--", "-v" } },
  { "ab:g::vV", 0, { "p", "-b", "--", "-a" } },
  /* a lone dash */
  { "ab:g::vV", 0, { "p", "-", "-a" } },
  { "ab:g::vV", 0, { "p", "-", "--", "-" } },
  /* clusters */
  { "ab:g::vV", 0, { "p", "-ab", "c" } },
  { "ab:g::vV", 0, { "p", "-avb", "x", "y" } },
  { "ab:g::vV", 0, { "p", "-abX", "-va" } },
  { "ab:g::vV", 0, { "p", "-ag", "x" } },
  { "ab:g::vV", 0, { "p", "-agx", "-gv" } },
  { "ab:g::vV", 0, { "p", "-aza", "n" } },
  { "ab:g::vV", 0, { "p", "-a-v" } },
  /* required and optional arguments in both forms */
  { "ab:g::vV", 0, { "p", "-bX", "-b", "Y", "--beta=Z", "--beta", "W", "--beta=" } },
  { "ab:g::vV", 0, { "p", "--beta", "-a", "-b", "--alpha" } },
  { "ab:g::vV", 0, { "p", "-gX", "-g", "X", "--gamma=Y", "--gamma", "Y", "--gamma=" } },
  { "ab:g::vV", 0, { "p", "--opt=1", "--opt", "2", "--zero-flag=3", "--zero-flag" } },
  /* abbreviations */
  { "ab:g::vV", 0, { "p", "--verb", "--ver", "--version", "--v" } },
  { "ab:g::vV", 0, { "p", "--du", "--dupl", "--d", "--dup=1" } },
  { "ab:g::vV", 0, { "p", "--fla", "--flag", "v", "--flagg", "--flags", "--flagge=1" } },
  { "ab:g::vV", 0, { "p", "--al=3", "--a", "--o", "--ou", "--outp", "x", "--op=2", "--outf" } },
  { "ab:g::vV", 0, { "p", "--zer", "--zero", "--zero-", "--zer=1" } },
  { "ab:g::vV", 0, { "p", "--=x", "---x", "--alphabet" } },
  /* a leading ':' */
  { ":ab:g::v", 0, { "p", "-z", "--zz", "-b" } },
  { ":ab:g::v", 0, { "p", "--verbose=1", "--ver", "--beta" } },
  { ":ab:g::v", 0, { "p", "-a:", "-:" } },
  /* missing arguments at the end */
  { "ab:g::vV", 0, { "p", "-a", "-b" } },
  { "ab:g::vV", 0, { "p", "x", "-ab" } },
  { "ab:g::vV", 0, { "p", "x", "--beta" } },
  { "ab:g::vV", 0, { "p", "n", "--bet" } },
  { "ab:g::vV", 0, { "p", "--output" } },
  /* unknown short and long options */
  { "ab:g::vV", 0, { "p", "-z", "-a", "n", "-zz" } },
  { "ab:g::vV", 0, { "p", "--zeta", "--size=3", "-:" } },
  /* an argument for an option without one */
  { "ab:g::vV", 0, { "p", "--verbose=1", "--alpha=", "x", "--flagged=2" } },
  /* flags */
  { "ab:g::vV", 0, { "p", "--flagged", "--flagst", "--zero-flag" } },
  /* no long-option table: "--" elements are short options */
  { "ab:", 1, { "p", "--b", "-a", "--alpha" } },
  { "a-b:", 1, { "p", "--", "-a", "x" } },
  /* other short-option strings */
  { "", 0, { "p", "-a", "--alpha" } },
  { "?ab:", 0, { "p", "-?", "-z", "-?" } },
  { "aW", 0, { "p", "-Wa", "-W", "x" } },
  { "x::y:z", 0, { "p", "-xy", "-y", "-z", "-x", "z" } },
  { "a:b:c:", 0, { "p", "-a", "-b", "-c" } },
};

/* A seeded generator, so the random vectors are the same on every run. */
static unsigned long rng_state = 12345;

static unsigned
rng (unsigned bound)
{
  rng_state = (rng_state * 1103515245UL + 12345UL) & 0xffffffffUL;
  return (unsigned) ((rng_state >> 8) % bound);
}

static const char *const random_optstrings[] = {
  "ab:g::vVo:d", ":ab:g::vVo:d", "ab:g::vV?", "a:b:c:", "x::y:zab", "", "abgvV"
};

static const char *const random_tokens[] = {
  "-", "--", "n", "m", "x", "-a", "-b", "-g", "-v", "-V", "-z", "-:", "-?", "-d",
  "-ab", "-ba", "-bx", "-ga", "-gxy", "-avb", "-vz", "-a-", "-xyz", "-o",
  "--alpha", "--al", "--beta", "--beta=", "--beta=v", "--gamma", "--gamma=v",
  "--ver", "--verb", "--verbose=1", "--version", "--flag", "--fla", "--flagg",
  "--flags", "--flagged=1", "--du", "--duplicate", "--o", "--opt", "--opt=w",
  "--zer", "--zero", "--zero-flag=2", "--nope", "--nope=1", "--=q", "---"
};

#define COUNT(a) ((int) (sizeof (a) / sizeof (a)[0]))

/* Random texts of an element: a cluster, an abbreviated long name with or
   without a value, or a plain word. */
static const char *
random_element (char *space)
{
  static const char cluster_chars[] = "abgvVdoxyz:?-";
  int i, len, k;

  switch (rng (4))
    {
    case 0:
      space[0] = '-';
      len = 1 + (int) rng (4);
      for (i = 1; i <= len; i++)
        space[i] = cluster_chars[rng (sizeof cluster_chars - 1)];
      space[i] = '\0';
      return space;
    case 1:
      k = (int) rng (COUNT (long_table) - 1);
      len = 1 + (int) rng ((unsigned) strlen (long_table[k].name));
      sprintf (space, "--%.*s%s", len, long_table[k].name, rng (3) ? "" : "=v");
      return space;
    default:
      return random_tokens[rng (COUNT (random_tokens))];
    }
}

static int mismatches;

/* Runs both implementations over copies of the same vector and reports a
   difference in their traces. */
static void
compare (const char *what, int number, const char *optstring, int no_long,
         int argc, const char *const *args)
{
  static struct drv_buf emb, lib;
  char *emb_argv[MAX_ARGS + 1];
  char *lib_argv[MAX_ARGS + 1];
  const struct drv_opt *opts = no_long ? NULL : long_table;
  int i;

  for (i = 0; i < argc; i++)
    emb_argv[i] = lib_argv[i] = (char *) args[i];
  emb_argv[argc] = lib_argv[argc] = NULL;

  emb.len = lib.len = 0;
  emb_scan (argc, emb_argv, optstring, opts, 0, &emb);
  lib_scan (argc, lib_argv, optstring, opts, 0, &lib);
  if (emb.len == lib.len && !memcmp (emb.text, lib.text, emb.len))
    return;

  mismatches++;
  printf ("MISMATCH %s %d: optstring \"%s\"%s, argv", what, number, optstring,
          no_long ? ", no long options" : "");
  for (i = 0; i < argc; i++)
    printf (" %s", args[i]);
  printf ("\n--- embedded\n%.*s--- C library\n%.*s", (int) emb.len, emb.text,
          (int) lib.len, lib.text);
}

static int
run_diff (void)
{
  static char space[MAX_ARGS][64];
  const char *args[MAX_ARGS + 1];
  int n, argc, i;
  int random_count = 3000;

  for (n = 0; n < COUNT (hand); n++)
    {
      for (argc = 0; hand[n].args[argc] != NULL; argc++)
        ;
      compare ("hand-picked", n, hand[n].optstring, hand[n].no_long, argc,
               hand[n].args);
    }

  for (n = 0; n < random_count; n++)
    {
      const char *optstring = random_optstrings[rng (COUNT (random_optstrings))];
      argc = 1 + (int) rng (9);
      args[0] = "prog";
      for (i = 1; i < argc; i++)
        args[i] = random_element (space[i]);
      args[argc] = NULL;
      compare ("random", n, optstring, rng (16) == 0, argc, args);
    }

  printf ("agree: %d hand-picked, %d random, %d mismatches\n", COUNT (hand),
          random_count, mismatches);
  return mismatches != 0;
}

static int
run_trace (int argc, char **argv)
{
  static struct drv_buf out;
  int opterr = 0, no_long = 0, lib = 0;
  int i = 0;

  for (; i < argc; i++)
    if (!strcmp (argv[i], "-e"))
      opterr = 1;
    else if (!strcmp (argv[i], "-n"))
      no_long = 1;
    else if (!strcmp (argv[i], "-l"))
      lib = 1;
    else
      break;
  if (argc - i < 2)
    return 2;
  (lib ? lib_scan : emb_scan) (argc - i - 1, argv + i + 1, argv[i],
                               no_long ? NULL : long_table, opterr, &out);
  fwrite (out.text, 1, out.len, stdout);
  return 0;
}

/* Copies a vector to the heap, so that a scan that kept a pointer into an
   earlier, freed vector is caught by the address sanitizer. */
static char **
heap_vector (int argc, const char *const *args)
{
  char **v = (char **) malloc ((size_t) (argc + 1) * sizeof *v);
  int i;

  for (i = 0; i < argc; i++)
    {
      v[i] = (char *) malloc (strlen (args[i]) + 1);
      strcpy (v[i], args[i]);
    }
  v[argc] = NULL;
  return v;
}

static void
free_vector (int argc, char **v)
{
  int i;

  for (i = 0; i < argc; i++)
    free (v[i]);
  free (v);
}

static int
run_restart (void)
{
  static const char *const cluster[] = { "first", "-abc", "x" };
  static const char *const skipped[] = { "first", "n1", "n2", "-a", "-b", "n3" };
  static const char *const fresh[] = { "second", "-c", "y", "-b" };
  static struct drv_buf out;
  char **v;
  int c;

  /* Stop after 'a', in the middle of "-abc". */
  v = heap_vector (3, cluster);
  c = emb_step (3, v, "abc", 1);
  drv_printf (&out, "first scan: ");
  drv_code (&out, c);
  drv_printf (&out, "\n");
  free_vector (3, v);

  v = heap_vector (4, fresh);
  emb_scan (4, v, "abc", NULL, 0, &out);
  free_vector (4, v);

  /* Stop after 'a', with n1 and n2 skipped. */
  v = heap_vector (6, skipped);
  c = emb_step (6, v, "abc", 1);
  drv_printf (&out, "first scan: ");
  drv_code (&out, c);
  drv_printf (&out, "\n");
  free_vector (6, v);

  v = heap_vector (4, fresh);
  emb_scan (4, v, "abc", NULL, 0, &out);
  free_vector (4, v);

  fwrite (out.text, 1, out.len, stdout);
  return 0;
}

int
main (int argc, char **argv)
{
  /* The C library would stop permuting; the embedded version never reads
     the environment. */
  unsetenv ("POSIXLY_CORRECT");

  if (argc >= 2 && !strcmp (argv[1], "diff"))
    return run_diff ();
  if (argc >= 2 && !strcmp (argv[1], "trace"))
    return run_trace (argc - 2, argv + 2);
  if (argc >= 2 && !strcmp (argv[1], "restart"))
    return run_restart ();
  fprintf (stderr, "usage: driver diff | trace [-e] [-n] [-l] OPTSTRING ARGV0 ARGS... | restart\n");
  return 2;
}
