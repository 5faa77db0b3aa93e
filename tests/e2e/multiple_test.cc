// End-to-end: options given several times, with comma-separated values, collected into
// arrays across parses, with defaults, and freed on every path.
#include <gtest/gtest.h>

#include "e2e.h"
#include "memcheck.h"

namespace {

const char *const multiple_awd = R"(package "prog"
version "1.0"
option "tag" t "Tags" string multiple optional
option "num" n "Numbers" int multiple optional
option "count" c "Counts" int default="3" multiple optional
option "zero" z "Zeros" int default="0" multiple optional
option "word" w "Words" string default="dflt" multiple optional
option "verbose" v "Verbosity" multiple optional
option "color" k "Colors" enum values="red","green" default="green" multiple optional
option "small" s "Shorts" short multiple optional
option "big" b "Longs" long multiple optional
option "ratio" f "Floats" float multiple optional
option "real" d "Doubles" double multiple optional
option "wide" W "Long doubles" longdouble multiple optional argoptional
option "huge" H "Long longs" longlong multiple optional
option "pick" p "Picks" string values="one","two" multiple optional
defgroup "grp"
groupoption "ga" - "Group a" string multiple group="grp"
groupoption "gb" - "Group b" int group="grp"
)";

// Parses the arguments up to "::" (or "::o"), then the rest into the same structure
// without initialising it (with override for "::o"), and prints every multiple option
// as name=given [values] {texts as typed}; "-" stands for a null array.
const char *const multiple_main = R"c(#include <stdio.h>
#include <string.h>
#include "cmdline.h"

#define SHOW(name, fmt, type)                                                           \
  do {                                                                                  \
    unsigned i, n = ai.name##_given ? ai.name##_given : (ai.name##_arg ? 1u : 0u);      \
    printf (#name "=%u [", ai.name##_given);                                            \
    if (!ai.name##_arg) printf ("-");                                                   \
    for (i = 0; i < n; ++i) printf (i ? "|" fmt : fmt, (type) ai.name##_arg[i]);        \
    printf ("] {");                                                                     \
    if (!ai.name##_orig) printf ("-");                                                  \
    for (i = 0; i < n; ++i)                                                             \
      printf (i ? "|%s" : "%s", ai.name##_orig[i] ? ai.name##_orig[i] : "(null)");      \
    printf ("}\n");                                                                     \
  } while (0)

int main (int argc, char **argv)
{
  struct argwright_args_info ai;
  int i, split = argc, override = 0, r;
  for (i = 1; i < argc; ++i)
    if (!strcmp (argv[i], "::") || !strcmp (argv[i], "::o")) {
      split = i;
      override = argv[i][2] == 'o';
      break;
    }
  r = cmdline_parser2 (split, argv, &ai, 0, 1, 1);
  if (r == 0 && split < argc) {
    argv[split] = argv[0];
    r = cmdline_parser2 (argc - split, argv + split, &ai, override, 0, 1);
  }
  printf ("status=%d help=%u version=%u verbose=%u grp=%u\n", r, ai.help_given, ai.version_given,
          ai.verbose_given, ai.grp_group_counter);
  SHOW (tag, "%s", const char *);
  SHOW (num, "%d", int);
  SHOW (count, "%d", int);
  SHOW (zero, "%d", int);
  SHOW (word, "%s", const char *);
  SHOW (color, "%d", int);
  SHOW (small, "%d", int);
  SHOW (big, "%ld", long);
  SHOW (ratio, "%g", double);
  SHOW (real, "%g", double);
  SHOW (wide, "%Lg", long double);
  SHOW (huge, "%lld", long long);
  SHOW (pick, "%s", const char *);
  SHOW (ga, "%s", const char *);
  printf ("gb=%u\n", ai.gb_given);
  cmdline_parser_free (&ai);
  return 0;
}
)c";

struct Case {
  std::vector<std::string> args;
  std::vector<std::string> lines;  // each must be a whole line of the output
  std::string err;
};

void expect_case(const awtest::RunResult &r, const Case &c, const std::string &label) {
  EXPECT_EQ(r.err, c.err) << label;
  for (const std::string &line : c.lines)
    EXPECT_NE(("\n" + r.out).find("\n" + line + "\n"), std::string::npos) << label << ": no line " << line
                                                                           << " in\n"
                                                                           << r.out;
}

std::string label_of(const std::vector<std::string> &args) {
  std::string text;
  for (const std::string &a : args) text += " " + a;
  return text;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> table = {
      // One count per value; arrays in the order given.
      {{"-t", "a", "--tag", "b,c"}, {"status=0 help=0 version=0 verbose=0 grp=0", "tag=3 [a|b|c] {a|b|c}"}, ""},
      // An escaped comma belongs to the value; a trailing comma adds nothing; a leading
      // one gives an empty first value.
      {{"-t", "a\\,b", "-t", "c,", "-t", ",d"}, {"tag=4 [a,b|c||d] {a,b|c||d}"}, ""},
      {{"-t", "x\\,y,z\\,w"}, {"tag=2 [x,y|z,w] {x,y|z,w}"}, ""},
      // Not given: no default leaves both arrays null; a default (also one written as 0)
      // gives one element and one null text, with the counter at 0.
      {{},
       {"tag=0 [-] {-}", "num=0 [-] {-}", "count=0 [3] {(null)}", "zero=0 [0] {(null)}", "word=0 [dflt] {(null)}",
        "color=0 [1] {(null)}"},
       ""},
      // Given values replace the default.
      {{"-c", "5,6", "-z", "1", "-w", "x"}, {"count=2 [5|6] {5|6}", "zero=1 [1] {1}", "word=1 [x] {x}"}, ""},
      // A second parse appends and counts on.
      {{"-t", "a", "-t", "b,c", "-n", "1", "::", "-t", "x", "-n", "2,3"},
       {"tag=4 [a|b|c|x] {a|b|c|x}", "num=3 [1|2|3] {1|2|3}"},
       ""},
      // A default stored by the first parse gives way to values of the second (and is freed).
      {{"::", "-w", "x,y", "-c", "7"}, {"word=2 [x|y] {x|y}", "count=1 [7] {7}"}, ""},
      // A later parse without the option keeps what the first one stored.
      {{"-w", "a", "::", "-t", "q"}, {"word=1 [a] {a}", "tag=1 [q] {q}"}, ""},
      // An option without argument given several times: only the counter.
      {{"-v", "-v", "--verbose"}, {"status=0 help=0 version=0 verbose=3 grp=0"}, ""},
      // Every kind converts each of its values; accepted values are expanded.
      {{"-s", "1,-2", "-b", "0x10", "-f", "1.5", "-d", "2.25,3", "-W4.5", "-H", "8,9", "-k", "r,green", "-p", "t"},
       {"small=2 [1|-2] {1|-2}", "big=1 [16] {0x10}", "ratio=1 [1.5] {1.5}", "real=2 [2.25|3] {2.25|3}",
        "wide=1 [4.5] {4.5}", "huge=2 [8|9] {8|9}", "color=2 [0|1] {r|green}", "pick=1 [two] {t}"},
       ""},
      // An optional argument left out stores a zero value without text.
      {{"-W", "-W5", "--wide"}, {"wide=3 [0|5|0] {(null)|5|(null)}"}, ""},
      // An invalid value among several: the parse fails, the values before it are freed.
      {{"-t", "keep", "-n", "1,x,3"}, {"status=1 help=0 version=0 verbose=0 grp=0", "tag=0 [-] {-}", "num=0 [-] {-}"},
       "./prog: invalid numeric value: x\n"},
      {{"-p", "one,three,two"}, {"status=1 help=0 version=0 verbose=0 grp=0", "pick=0 [-] {-}"},
       "./prog: invalid argument, \"three\", for option `--pick' (`-p')\n"},
      // The failure of a second parse keeps what the first one stored.
      {{"-t", "a", "::", "-t", "b", "-f", "1,2e"}, {"status=1 help=0 version=0 verbose=0 grp=0", "tag=1 [a] {a}"},
       "./prog: invalid numeric value: 2e\n"},
      // A multiple option counts once in its group, however often it is given.
      {{"--ga", "x", "--ga", "y,z"}, {"status=0 help=0 version=0 verbose=0 grp=1", "ga=3 [x|y|z] {x|y|z}"}, ""},
      {{"--ga", "x", "::", "--ga", "y"}, {"status=0 help=0 version=0 verbose=0 grp=1", "ga=2 [x|y] {x|y}"}, ""},
      {{"--ga", "x", "--gb", "1"}, {"status=1 help=0 version=0 verbose=0 grp=2"},
       "./prog: 2 options of group grp were given. At most one is required.\n"},
      // With override, another option of the group empties the group first: the
      // multiple option's elements are freed.
      {{"--ga", "x,y", "::o", "--gb", "3"}, {"status=0 help=0 version=0 verbose=0 grp=1", "ga=0 [-] {-}", "gb=1"},
       ""},
      // The arrays of a parse grow past every size they double at, within a parse and
      // when a later parse appends to what an earlier one stored.
      {{"-t", "1,2,3,4,5", "-t", "6,7,8,9", "-t", "10,11,12,13,14,15,16,17"},
       {"tag=17 [1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17] {1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17}"},
       ""},
      {{"-t", "a,b,c,d,e", "-n", "1,2,3,4,5,6,7,8,9", "::", "-t", "f,g,h,i", "-n", "10"},
       {"tag=9 [a|b|c|d|e|f|g|h|i] {a|b|c|d|e|f|g|h|i}", "num=10 [1|2|3|4|5|6|7|8|9|10] {1|2|3|4|5|6|7|8|9|10}"},
       ""},
      // A failure after the arrays grew frees all they hold; so does one at the very first
      // value, refused before anything of it was stored.
      {{"-t", "a,b,c,d,e,f,g,h,i", "-n", "1,2,3,4,5,6,7,8,9,x"},
       {"status=1 help=0 version=0 verbose=0 grp=0", "tag=0 [-] {-}", "num=0 [-] {-}"},
       "./prog: invalid numeric value: x\n"},
      {{"-p", "three"}, {"status=1 help=0 version=0 verbose=0 grp=0", "pick=0 [-] {-}"},
       "./prog: invalid argument, \"three\", for option `--pick' (`-p')\n"},
      {{"-t", "a,b,c,d,e", "-p", "x"}, {"status=1 help=0 version=0 verbose=0 grp=0", "tag=0 [-] {-}"},
       "./prog: invalid argument, \"x\", for option `--pick' (`-p')\n"},
      // The group emptied with override also drops what its multiple option collected in
      // the same parse.
      {{"--ga", "x", "::o", "--ga", "a,b,c,d,e", "--gb", "3"},
       {"status=0 help=0 version=0 verbose=0 grp=1", "ga=0 [-] {-}", "gb=1"},
       ""},
      // Help and version returning early (not handled by the parser) free the values
      // collected so far.
      {{"-t", "a,b", "-n", "1,2", "--help", "-t", "c"},
       {"status=0 help=1 version=0 verbose=0 grp=0", "tag=0 [-] {-}", "num=0 [-] {-}"},
       ""},
      {{"-w", "a", "-p", "one,two", "--version"}, {"status=0 help=0 version=1 verbose=0 grp=0"}, ""},
  };
  return table;
}

TEST(Multiple, ValuesArraysDefaultsAndAccumulation) {
  bool first = true;
  for (const awtest::Build &b : awtest::every_build()) {
    awtest::GeneratedProgram prog;
    ASSERT_EQ(prog.build(multiple_awd, {"--no-handle-help", "--no-handle-version", "--no-handle-error"},
                         multiple_main, b.compiler, {"-DHAVE_LONG_LONG"}, b.as_cxx),
              "")
        << b.compiler << (b.as_cxx ? " (C++)" : "");
    for (const Case &c : cases()) {
      // The first build runs every case checked for leaks; the others run plainly.
      awtest::RunResult r = first ? awtest::run_memchecked(prog, c.args) : prog.run(c.args);
      EXPECT_EQ(r.status, 0) << b.compiler << label_of(c.args) << "\n" << r.err;
      expect_case(r, c, b.compiler + (b.as_cxx ? " (C++)" : "") + label_of(c.args));
    }
    first = false;
  }
}

// An option without a type stores nothing, so a default given to it is ignored with a warning;
// the code compiles in every form, even when such an option is the description's only one.
TEST(Multiple, DefaultOfAnOptionWithoutArgument) {
  const struct {
    const char *statement;
    std::vector<std::string> twice;
    int status;  // of giving it twice
    const char *err;
  } cases[] = {
      {"option \"ld\" L \"d\" multiple default=\"x\" optional", {"-L", "--ld"}, 0, ""},
      {"option \"ld\" - \"d\" multiple default=\"x\" optional", {"--ld", "--ld"}, 0, ""},
      {"option \"ld\" L \"d\" default=\"x\" optional",
       {"-L", "--ld"},
       1,
       "./prog: `--ld' (`-L') option given more than once\n"},
      {"option \"ld\" - \"d\" default=\"x\" optional",
       {"--ld", "--ld"},
       1,
       "./prog: `--ld' option given more than once\n"},
  };
  const std::string main_c = R"c(#include <stdio.h>
#include "cmdline.h"
int main (int argc, char **argv)
{
  struct argwright_args_info ai;
  if (cmdline_parser (argc, argv, &ai) != 0) return 1;
  printf ("ld=%u\n", ai.ld_given);
  cmdline_parser_free (&ai);
  return 0;
}
)c";
  for (const auto &c : cases) {
    for (const awtest::Build &b : awtest::every_build()) {
      SCOPED_TRACE(std::string(c.statement) + " " + b.compiler + (b.as_cxx ? " (C++)" : ""));
      awtest::GeneratedProgram prog;
      ASSERT_EQ(prog.build(std::string("package \"p\"\nversion \"1\"\n") + c.statement + "\n", {}, main_c,
                           b.compiler, {}, b.as_cxx),
                "");
      EXPECT_EQ(prog.tool_result().err,
                "prog.awd:3: warning: option 'ld' takes no argument: its default value is ignored\n");
      awtest::RunResult r = prog.run({});
      EXPECT_EQ(r.out, "ld=0\n");
      r = prog.run(c.twice);
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(r.out, c.status == 0 ? "ld=2\n" : "");
      EXPECT_EQ(r.err, c.err);
    }
  }
}

}  // namespace
