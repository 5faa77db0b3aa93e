/* The scan loop shared by both implementations' wrappers, so that their
   traces are written by the same code.  The includer defines SCAN_NAME,
   SCAN_GETOPT_LONG, SCAN_OPTARG, SCAN_OPTIND, SCAN_OPTERR and SCAN_OPTOPT. */

void
SCAN_NAME (int argc, char **argv, const char *optstring,
           const struct drv_opt *opts, int print_errors, struct drv_buf *out)
{
  /* One entry more than DRV_MAX_OPTS, so the terminator still fits after 32 options. */
  static struct option table[DRV_MAX_OPTS + 1];
  int flag_var;
  int longind;
  int calls = 0;
  int n = 0;
  int c;
  int i;

  if (opts != NULL)
    for (; opts[n].name != NULL && n < DRV_MAX_OPTS; n++)
      {
        table[n].name = opts[n].name;
        table[n].has_arg = opts[n].has_arg;
        table[n].flag = opts[n].use_flag ? &flag_var : NULL;
        table[n].val = opts[n].val;
      }
  /* The static table may still hold an earlier, longer scan's entry here; clearing it ends the
     list at n. */
  table[n].name = NULL;
  table[n].has_arg = 0;
  table[n].flag = NULL;
  table[n].val = 0;

  /* Zero, not 1, makes glibc also drop its position inside a cluster of short options. */
  SCAN_OPTIND = 0;
  SCAN_OPTERR = print_errors;
  for (;;)
    {
      /* Reset before each call, so -1 in the trace means this call set nothing. */
      longind = -1;
      flag_var = -1;
      c = SCAN_GETOPT_LONG (argc, argv, optstring, opts != NULL ? table : NULL,
                            &longind);
      if (c == -1)
        break;
      drv_code (out, c);
      drv_printf (out, " arg=%s optopt=", SCAN_OPTARG != NULL ? SCAN_OPTARG : "(null)");
      drv_code (out, SCAN_OPTOPT);
      drv_printf (out, " index=%d flag=%d\n", longind, flag_var);
      /* The 100th result is still traced before the loop gives up. */
      if (++calls == DRV_MAX_CALLS)
        {
          drv_printf (out, "runaway scan\n");
          break;
        }
    }
  /* A runaway scan gets here too, so this -1 is fixed text, not the last result. */
  drv_printf (out, "-1 optind=%d argv=", SCAN_OPTIND);
  for (i = 0; i < argc; i++)
    drv_printf (out, "%s%s", i ? " " : "", argv[i]);
  drv_printf (out, "\n");
}
