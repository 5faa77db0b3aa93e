// End-to-end: the checks after the parsing loop (groups, modes, required options,
// occurrence bounds, required groups, dependencies), their messages and their order.
#include <gtest/gtest.h>

#include "e2e.h"
#include "memcheck.h"

namespace {

// Names with '%' in them go into the messages' format strings: they must print as written.
const char *const checks_awd = R"(package "prog"
version "1.0"
option "name" n "Name" string required
option "range" r "Range" int multiple(2-4) optional
option "exact" e "Exact" int multiple(3) optional
option "least" l "Least" int multiple(2-) optional
option "most" m "Most" int multiple(-2) optional
option "both" B "Both" int multiple(2-3) required
option "x" x "X" flag off dependon="y"
option "y" y "Y" flag off
option "pct%d" P "Percent" flag off dependon="y%s"
option "y%s" - "Y percent" flag off
defgroup "g1"
groupoption "g1a" - "G1a" group="g1"
groupoption "g1b" - "G1b" group="g1"
defgroup "g2%d" required
groupoption "g2a" - "G2a" group="g2%d"
groupoption "g2b" - "G2b" group="g2%d"
defmode "A"
defmode "B"
defmode "C"
modeoption "a1" - "A1" flag off mode="A"
modeoption "a2%s" - "A2" string mode="A" required
modeoption "b1" - "B1" flag off mode="B"
modeoption "b%n" - "B2" flag off mode="B"
modeoption "c1" - "C1" flag off mode="C"
)";

// The first argument chooses the call: p parses with the required checks, n parses
// without them and then runs cmdline_parser_required (with the program name "req"), f
// reads the configuration file cfg, o parses without the required checks and then reads
// mcfg with override.
const char *const checks_main = R"c(#include <stdio.h>
#include <string.h>
#include "cmdline.h"

int main (int argc, char **argv)
{
  struct argwright_args_info ai;
  char *args[64];
  int i, r;
  args[0] = argv[0];
  for (i = 2; i < argc && i < 64; ++i)
    args[i - 1] = argv[i];
  args[argc - 1] = 0;
  if (argv[1][0] == 'f')
    r = cmdline_parser_configfile ("cfg", &ai, 0, 1, 1);
  else if (argv[1][0] == 'o') {
    r = cmdline_parser2 (argc - 1, args, &ai, 0, 1, 0);
    if (r == 0)
      r = cmdline_parser_configfile ("mcfg", &ai, 1, 0, 0);
  } else
    r = cmdline_parser2 (argc - 1, args, &ai, 0, 1, argv[1][0] == 'p');
  printf ("status=%d\n", r);
  if (argv[1][0] == 'n' && r == 0)
    printf ("required=%d\n", cmdline_parser_required (&ai, "req"));
  cmdline_parser_free (&ai);
  return 0;
}
)c";

struct Case {
  std::string call;
  std::vector<std::string> args;  // after the options every valid command line needs
  bool base;                      // whether those options are given
  std::string out;
  std::string err;
};

std::vector<std::string> base_args() { return {"-n", "me", "--g2a", "-B", "1,2"}; }

const std::vector<Case> &cases() {
  static const std::vector<Case> table = {
      {"p", {}, true, "status=0\n", ""},
      // Groups: too many always (also without the required checks), none only with them.
      {"p", {"--g1a", "--g1b"}, true, "status=1\n", "./prog: 2 options of group g1 were given. At most one is required.\n"},
      {"n", {"--g1a", "--g1b"}, true, "status=1\n", "./prog: 2 options of group g1 were given. At most one is required.\n"},
      {"p", {"--g2b"}, true, "status=1\n", "./prog: 2 options of group g2%d were given. One is required.\n"},
      {"p", {"-n", "me", "-B", "1,2"}, false, "status=1\n", "./prog: 0 options of group g2%d were given. One is required.\n"},
      {"n", {"-n", "me", "-B", "1,2"}, false, "status=0\nrequired=1\n",
       "req: 0 options of group g2%d were given. One is required.\n"},
      // Occurrence bounds: a range, an exact count, a lower and an upper bound; an
      // option not given passes.
      {"p", {"-r", "1"}, true, "status=1\n", "./prog: '--range' ('-r') option occurrences must be between 2 and 4\n"},
      {"p", {"-r", "1,2", "-r", "3,4,5"}, true, "status=1\n",
       "./prog: '--range' ('-r') option occurrences must be between 2 and 4\n"},
      {"p", {"-r", "1", "-r", "2"}, true, "status=0\n", ""},
      {"p", {"-r", "1,2,3,4"}, true, "status=0\n", ""},
      {"p", {"-e", "1,2"}, true, "status=1\n", "./prog: '--exact' ('-e') option occurrences must be 3\n"},
      {"p", {"-e", "1,2,3"}, true, "status=0\n", ""},
      {"p", {"-l", "1"}, true, "status=1\n", "./prog: '--least' ('-l') option occurrences must be at least 2\n"},
      {"p", {"-l", "1,2,3,4,5"}, true, "status=0\n", ""},
      {"p", {"-m", "1,2,3"}, true, "status=1\n", "./prog: '--most' ('-m') option occurrences must be at most 2\n"},
      {"p", {"-m", "1"}, true, "status=0\n", ""},
      // Required and multiple: the required test, and the bounds once given.
      {"p", {"-n", "me", "--g2a"}, false, "status=1\n", "./prog: '--both' ('-B') option required\n"},
      {"p", {"-n", "me", "--g2a", "-B", "1"}, false, "status=1\n",
       "./prog: '--both' ('-B') option occurrences must be between 2 and 3\n"},
      // A required option of a mode is required only when its mode is used.
      {"p", {"--a1"}, true, "status=1\n", "./prog: '--a2%s' option required\n"},
      {"p", {"--a1", "--a2%s=v"}, true, "status=0\n", ""},
      // Mode conflicts: every pair of given options of two modes, for every pair of modes.
      {"p", {"--a1", "--b1", "--b%n"}, true, "status=1\n",
       "./prog: option --a1 conflicts with option --b1\n"
       "./prog: option --a1 conflicts with option --b%n\n"
       "./prog: '--a2%s' option required\n"},
      {"p", {"--a1", "--a2%s=v", "--b1"}, true, "status=1\n",
       "./prog: option --a1 conflicts with option --b1\n"
       "./prog: option --a2%s conflicts with option --b1\n"},
      {"p", {"--a2%s=v", "--c1", "--b1"}, true, "status=1\n",
       "./prog: option --a2%s conflicts with option --b1\n"
       "./prog: option --a2%s conflicts with option --c1\n"
       "./prog: option --b1 conflicts with option --c1\n"},
      {"n", {"--b1", "--c1"}, true, "status=1\n", "./prog: option --b1 conflicts with option --c1\n"},
      // Override replaces values of the same option; an option of another mode read from a
      // file still conflicts with one given on the command line.
      {"o", {"--a1"}, false, "status=1\n", "prog: option --a1 conflicts with option --b1\n"},
      // Dependencies.
      {"p", {"-x"}, true, "status=1\n", "./prog: '--x' ('-x') option depends on option 'y'\n"},
      {"p", {"-y"}, true, "status=0\n", ""},
      {"p", {"-x", "-y"}, true, "status=0\n", ""},
      {"p", {"-P"}, true, "status=1\n", "./prog: '--pct%d' ('-P') option depends on option 'y%s'\n"},
      {"p", {"-P", "--y%s"}, true, "status=0\n", ""},
      // Every test reports before the parse fails, in their order.
      {"p", {"-B", "1,2", "-x"}, false, "status=1\n",
       "./prog: '--name' ('-n') option required\n"
       "./prog: 0 options of group g2%d were given. One is required.\n"
       "./prog: '--x' ('-x') option depends on option 'y'\n"},
      {"p", {"--g1a", "--b1", "--g1b", "--a1", "-r", "7", "-x"}, false, "status=1\n",
       "./prog: 2 options of group g1 were given. At most one is required.\n"
       "./prog: option --a1 conflicts with option --b1\n"
       "./prog: '--name' ('-n') option required\n"
       "./prog: '--range' ('-r') option occurrences must be between 2 and 4\n"
       "./prog: '--both' ('-B') option required\n"
       "./prog: '--a2%s' option required\n"
       "./prog: 0 options of group g2%d were given. One is required.\n"
       "./prog: '--x' ('-x') option depends on option 'y'\n"},
      // Without the required checks the parse passes; cmdline_parser_required reports
      // what it skipped.
      {"n", {"-r", "7", "-x", "--a1"}, false, "status=0\nrequired=1\n",
       "req: '--name' ('-n') option required\n"
       "req: '--range' ('-r') option occurrences must be between 2 and 4\n"
       "req: '--both' ('-B') option required\n"
       "req: '--a2%s' option required\n"
       "req: 0 options of group g2%d were given. One is required.\n"
       "req: '--x' ('-x') option depends on option 'y'\n"},
      {"n", {}, true, "status=0\nrequired=0\n", ""},
      // A failure while reading options skips every check.
      {"p", {"--g1a", "--g1b", "-x", "-r", "z"}, false, "status=1\n", "./prog: invalid numeric value: z\n"},
      // Read from a configuration file, the messages that carry the additional text
      // name the file (before the final full stop for groups); the program is the package.
      {"f", {}, false, "status=1\n",
       "prog: 2 options of group g1 were given. At most one is required in configuration file cfg.\n"
       "prog: '--name' ('-n') option required in configuration file cfg\n"
       "prog: '--range' ('-r') option occurrences must be between 2 and 4\n"
       "prog: '--both' ('-B') option required in configuration file cfg\n"
       "prog: 0 options of group g2%d were given. One is required in configuration file cfg.\n"
       "prog: '--x' ('-x') option depends on option 'y' in configuration file cfg\n"},
  };
  return table;
}

std::string label_of(const Case &c) {
  std::string text = c.call;
  for (const std::string &a : c.args) text += " " + a;
  return text;
}

TEST(Checks, MessagesOrderAndStatuses) {
  bool first = true;
  for (const awtest::Build &b : awtest::every_build()) {
    const std::string name = b.compiler + (b.as_cxx ? " (C++)" : "");
    awtest::GeneratedProgram prog;
    ASSERT_EQ(prog.build(checks_awd, {"--no-handle-error", "--conf-parser"}, checks_main, b.compiler, {}, b.as_cxx),
              "")
        << name;
    prog.dir().write("cfg", "g1a\ng1b\nrange = 1\nx\n");
    prog.dir().write("mcfg", "b1\n");
    for (const Case &c : cases()) {
      std::vector<std::string> args{c.call};
      if (c.base)
        for (const std::string &a : base_args()) args.push_back(a);
      args.insert(args.end(), c.args.begin(), c.args.end());
      awtest::RunResult r = first ? awtest::run_memchecked(prog, args) : prog.run(args);
      EXPECT_EQ(r.status, 0) << name << ": " << label_of(c) << "\n" << r.err;
      EXPECT_EQ(r.out, c.out) << name << ": " << label_of(c);
      EXPECT_EQ(r.err, c.err) << name << ": " << label_of(c);
    }
    first = false;
  }
}

// Without required options, dependencies or multiple options there is nothing to check:
// cmdline_parser_required succeeds at once.
TEST(Checks, RequiredWithoutAnythingToCheckSucceeds) {
  awtest::GeneratedProgram prog;
  ASSERT_EQ(prog.build("package \"prog\"\nversion \"1.0\"\noption \"n\" n \"N\" int optional\n", {},
                       "#include <stdio.h>\n#include \"cmdline.h\"\n"
                       "int main (int argc, char **argv)\n{\n  struct argwright_args_info ai;\n"
                       "  (void) argc;\n  cmdline_parser_init (&ai);\n"
                       "  printf (\"%d\\n\", cmdline_parser_required (&ai, argv[0]));\n"
                       "  cmdline_parser_free (&ai);\n  return 0;\n}\n"),
            "");
  EXPECT_EQ(prog.tool_result().status, 0);
  awtest::RunResult r = prog.run({});
  EXPECT_EQ(r.out, "0\n");
  EXPECT_EQ(r.err, "");
}

// Modes can only conflict when two of them have options; with one, the program has no mode
// checks (and no unused function that would break a warning-free build).
TEST(Checks, OneModeWithOptionsHasNoModeChecks) {
  awtest::GeneratedProgram prog;
  ASSERT_EQ(prog.build("package \"prog\"\nversion \"1.0\"\ndefmode \"A\"\ndefmode \"B\"\n"
                       "modeoption \"a1\" - \"A1\" flag off mode=\"A\"\n"
                       "modeoption \"a2\" - \"A2\" flag off mode=\"A\"\n",
                       {},
                       "#include <stdio.h>\n#include \"cmdline.h\"\n"
                       "int main (int argc, char **argv)\n{\n  struct argwright_args_info ai;\n"
                       "  int r = cmdline_parser (argc, argv, &ai);\n"
                       "  printf (\"%d %u %u\\n\", r, ai.a1_flag, ai.A_mode_counter);\n"
                       "  cmdline_parser_free (&ai);\n  return 0;\n}\n"),
            "");
  EXPECT_EQ(prog.dir().read("cmdline.c").find("check_modes"), std::string::npos);
  awtest::RunResult r = prog.run({"--a1", "--a2"});
  EXPECT_EQ(r.out, "0 1 2\n");
  EXPECT_EQ(r.err, "");
}

// The numeric rule whatever the widths of int and long, in the three readers: built for this
// machine and for a 32-bit long (-m32, where the compiler can build for it), an int and a
// short take every value that fits their width as signed or as unsigned and store it as C
// converts it, a long what strtol represents, a long long what strtoll represents, and what
// strtol does when the build has no HAVE_LONG_LONG.
TEST(Numbers, TheRuleHoldsOnEveryWidth) {
  const char *const awd =
      "package \"num\"\nversion \"1\"\n"
      "option \"short\" - \"s\" short optional\noption \"int\" - \"i\" int optional\n"
      "option \"long\" - \"l\" long optional\noption \"llong\" - \"ll\" longlong optional\n";
  // ./prog c ARG parses the command line, ./prog f the configuration file cfg, ./prog s ARG
  // the string ARG.
  const char *const main_c = R"C(#include <stdio.h>
#include "cmdline.h"
int main(int argc, char **argv) {
  struct argwright_args_info a;
  int r;
  (void) argc;
  cmdline_parser_init(&a);
  if (argv[1][0] == 'f')
    r = cmdline_parser_configfile("cfg", &a, 0, 1, 1);
  else if (argv[1][0] == 's')
    r = cmdline_parser_string(argv[2], &a, "./prog");
  else {
    argv[1] = argv[0];
    r = cmdline_parser(2, argv + 1, &a);
  }
  if (a.short_given) printf("%d\n", a.short_arg);
  if (a.int_given) printf("%d\n", a.int_arg);
  if (a.long_given) printf("%ld\n", a.long_arg);
#if defined(HAVE_LONG_LONG)
  if (a.llong_given) printf("%lld\n", a.llong_arg);
#else
  if (a.llong_given) printf("%ld\n", a.llong_arg);
#endif
  cmdline_parser_free(&a);
  return r;
}
)C";
  struct Build {
    const char *name;
    std::vector<std::string> flags;
  };
  const Build builds[] = {{"this machine", {"-DHAVE_LONG_LONG"}},
                          {"-m32", {"-m32", "-DHAVE_LONG_LONG"}},
                          {"-m32 without long long", {"-m32"}}};
  const struct {
    const char *option, *value;
    const char *stored[3];  // in each build; null: refused
  } cases[] = {
      {"int", "2147483648", {"-2147483648", "-2147483648", "-2147483648"}},
      {"int", "4294967295", {"-1", "-1", "-1"}},
      {"int", "0xffffffff", {"-1", "-1", "-1"}},
      {"int", "-2147483648", {"-2147483648", "-2147483648", "-2147483648"}},
      {"int", "4294967296", {nullptr, nullptr, nullptr}},
      {"int", "-2147483649", {nullptr, nullptr, nullptr}},
      {"int", "18446744073709551615", {nullptr, nullptr, nullptr}},
      {"short", "65535", {"-1", "-1", "-1"}},
      {"short", "-32769", {nullptr, nullptr, nullptr}},
      {"long", "2147483648", {"2147483648", nullptr, nullptr}},
      {"long", "-2147483649", {"-2147483649", nullptr, nullptr}},
      {"llong", "9223372036854775807", {"9223372036854775807", "9223372036854775807", nullptr}},
      {"llong", "2147483647", {"2147483647", "2147483647", "2147483647"}},
  };
  for (const std::string &cc : awtest::c_compilers()) {
    // whether this compiler builds for a 32-bit long
    awtest::TempDir probe;
    probe.write("p.c", "#include <stdio.h>\nint main(void) { return (int) sizeof (long) - 4; }\n");
    const bool m32 = awtest::compile(cc, {"p.c"}, "p", {"-m32"}, probe.path()).status == 0 &&
                     awtest::run({"./p"}, "", probe.path()).status == 0;
    if (!m32)
      std::printf("%s cannot build for -m32 (Debian amd64: gcc-multilib): only this machine's widths\n", cc.c_str());
    for (size_t k = 0; k < 3; ++k) {
      if (k > 0 && !m32) continue;
      SCOPED_TRACE(cc + ", " + builds[k].name);
      awtest::GeneratedProgram prog;
      ASSERT_EQ(prog.build(awd, {"--conf-parser", "--string-parser"}, main_c, cc, builds[k].flags), "");
      for (const auto &c : cases) {
        const std::string arg = std::string("--") + c.option + "=" + c.value;
        SCOPED_TRACE(arg);
        prog.dir().write("cfg", std::string(c.option) + " = " + c.value + "\n");
        const struct {
          std::vector<std::string> args;
          const char *program;
        } ways[] = {{{"c", arg}, "./prog"}, {{"f"}, "num"}, {{"s", arg}, "./prog"}};
        for (const auto &way : ways) {
          const awtest::RunResult r = prog.run(way.args);
          if (c.stored[k]) {
            EXPECT_EQ(r.err, "") << way.args[0];
            EXPECT_EQ(r.out, std::string(c.stored[k]) + "\n") << way.args[0];
          } else {
            EXPECT_EQ(r.err, std::string(way.program) + ": invalid numeric value: " + c.value + "\n") << way.args[0];
          }
        }
      }
    }
  }
}

}  // namespace
