// End-to-end: negatable flags, options whose last value wins, multiple options whose values
// keep their commas, and extra words refused, through every reader of the generated program
// (the command line, a configuration file, a string) and through the saved-options file.
#include <gtest/gtest.h>

#include "e2e.h"
#include "memcheck.h"

namespace {

// verbose is negatable by its property, color by --negatable-flags; name and level are
// last-one-wins, size is not; pat keeps its values whole, item splits them; a mode has a
// negatable flag and a required last-one-wins option.
const char *const repetition_awd = R"(package "prog"
version "1.0"
option "verbose" v "Talk" flag off negatable
option "color" c "Colour" flag on
option "name" n "A name" string optional lastwins
option "level" l "A level" int values="1","2","3" optional lastwins
option "ratio" r "A ratio" double default="0" optional lastwins
option "size" s "A size" int optional
option "pat" p "Patterns" string multiple optional nosplit
option "item" i "Items" string multiple optional
defgroup "g"
groupoption "ga" - "Group a" string group="g" lastwins
groupoption "gb" - "Group b" string group="g"
defmode "m"
modeoption "mflag" - "Mode flag" flag off negatable mode="m"
modeoption "mreq" - "Mode value" int required lastwins mode="m"
)";

// Parses the command line up to "::", then runs each command after it on the same structure
// (no initialisation, no override): "conf FILE" reads a configuration file, "str TEXT" parses
// a string, "save FILE" saves the options, frees them and reads the file back into a fresh
// structure. Prints the state after each step.
const char *const repetition_main = R"c(#include <stdio.h>
#include <string.h>
#include "cmdline.h"

static void
show (const struct argwright_args_info *ai, int r)
{
  unsigned i;
  printf ("status=%d verbose=%d/%u color=%d/%u name=%s/%u level=%s/%u ratio=%g/%u size=%u g=%d", r,
          ai->verbose_flag, ai->verbose_given, ai->color_flag, ai->color_given,
          ai->name_arg ? ai->name_arg : "-", ai->name_given, ai->level_orig ? ai->level_orig : "-",
          ai->level_given, ai->ratio_arg, ai->ratio_given, ai->size_given, ai->g_group_counter);
  printf (" ga=%s pat=[", ai->ga_arg ? ai->ga_arg : "-");
  for (i = 0; i < ai->pat_given; ++i)
    printf (i ? "|%s" : "%s", ai->pat_arg[i]);
  printf ("] item=[");
  for (i = 0; i < ai->item_given; ++i)
    printf (i ? "|%s" : "%s", ai->item_arg[i]);
  printf ("]\n");
  if (ai->mflag_given || ai->mreq_given)
    printf ("mflag=%d/%u mreq=%s/%u\n", ai->mflag_flag, ai->mflag_given, ai->mreq_orig ? ai->mreq_orig : "-",
            ai->mreq_given);
}

int
main (int argc, char **argv)
{
  struct argwright_args_info ai;
  struct cmdline_parser_params params;
  int i, split = argc, r;

  for (i = 1; i < argc; ++i)
    if (!strcmp (argv[i], "::"))
      {
        split = i;
        break;
      }
  r = cmdline_parser2 (split, argv, &ai, 0, 1, 1);
  show (&ai, r);
  cmdline_parser_params_init (&params);
  params.initialize = 0;
  for (i = split + 1; r == 0 && i + 1 < argc; i += 2)
    {
      if (!strcmp (argv[i], "conf"))
        r = cmdline_parser_config_file (argv[i + 1], &ai, &params);
      else if (!strcmp (argv[i], "str"))
        r = cmdline_parser_string_ext (argv[i + 1], &ai, argv[0], &params);
      else
        {
          r = cmdline_parser_file_save (argv[i + 1], &ai);
          cmdline_parser_free (&ai);
          params.initialize = 1;
          r = r || cmdline_parser_config_file (argv[i + 1], &ai, &params);
          params.initialize = 0;
        }
      show (&ai, r);
    }
  cmdline_parser_free (&ai);
  return 0;
}
)c";

struct Case {
  std::vector<std::string> args;
  std::vector<std::string> lines;  // the output, a line a step
  std::string err;
  std::string saved = "";  // the saved file, when the case saves to "saved"
};

const char *const nothing = " size=0 g=0 ga=- pat=[] item=[]";

std::string state(const std::string &flags, const std::string &rest = nothing) { return flags + rest; }

const std::vector<Case> &cases() {
  static const std::vector<Case> table = {
      // --X sets on and --no-X off, the last one winning; the letter sets on; _given
      // counts both forms. No toggling: a flag that is on stays on.
      {{"-v", "--no-verbose", "--verbose"},
       {state("status=0 verbose=1/3 color=1/0 name=-/0 level=-/0 ratio=0/0")},
       ""},
      {{"--verbose", "-v", "--no-verbose"},
       {state("status=0 verbose=0/3 color=1/0 name=-/0 level=-/0 ratio=0/0")},
       ""},
      {{"--color", "--color"}, {state("status=0 verbose=0/0 color=1/2 name=-/0 level=-/0 ratio=0/0")}, ""},
      {{"--no-color", "--no-c"}, {state("status=0 verbose=0/0 color=0/2 name=-/0 level=-/0 ratio=0/0")}, ""},
      // An abbreviation of both "no-" forms is ambiguous, as any other.
      {{"--no"},
       {state("status=1 verbose=0/0 color=1/0 name=-/0 level=-/0 ratio=0/0")},
       "./prog: option '--no' is ambiguous; possibilities: '--no-verbose' '--no-color' '--no-mflag'\n"},
      // The last value wins, each occurrence checked; the earlier strings are freed.
      {{"-n", "a", "--name=b", "--name", "c", "-l", "1", "--level", "3", "-r", "0.5", "-r", "2"},
       {state("status=0 verbose=0/0 color=1/0 name=c/3 level=3/2 ratio=2/2")},
       ""},
      {{"-l", "1", "-l", "7"},
       {state("status=1 verbose=0/0 color=1/0 name=-/0 level=1/1 ratio=0/0")},
       "./prog: invalid argument, \"7\", for option `--level' (`-l')\n"},
      {{"-r", "1", "-r", "x"},
       {state("status=1 verbose=0/0 color=1/0 name=-/0 level=-/0 ratio=0/2")},
       "./prog: invalid numeric value: x\n"},
      // Without lastwins, a second occurrence is still refused.
      {{"-s", "1", "-s", "2"},
       {state("status=1 verbose=0/0 color=1/0 name=-/0 level=-/0 ratio=0/0", " size=1 g=0 ga=- pat=[] item=[]")},
       "./prog: `--size' (`-s') option given more than once\n"},
      // A last-wins option of a group counts once towards it; another of the group is still
      // one too many.
      {{"--ga", "x", "--ga", "y"},
       {state("status=0 verbose=0/0 color=1/0 name=-/0 level=-/0 ratio=0/0", " size=0 g=1 ga=y pat=[] item=[]")},
       ""},
      {{"--ga", "x", "--gb", "y", "--ga", "z"},
       {state("status=1 verbose=0/0 color=1/0 name=-/0 level=-/0 ratio=0/0", " size=0 g=2 ga=z pat=[] item=[]")},
       "./prog: 2 options of group g were given. At most one is required.\n"},
      // nosplit keeps commas and backslashes as typed; the other multiple option splits.
      {{"-p", "x{1,3}", "-p", "a\\,b", "-p", "*.{c,h}", "-i", "a,b"},
       {state("status=0 verbose=0/0 color=1/0 name=-/0 level=-/0 ratio=0/0",
              " size=0 g=0 ga=- pat=[x{1,3}|a\\,b|*.{c,h}] item=[a|b]")},
       ""},
      // In a mode: the required option may be given again, and is still required.
      {{"--mreq", "1", "--no-mflag", "--mreq", "2", "--mflag", "--no-mflag"},
       {state("status=0 verbose=0/0 color=1/0 name=-/0 level=-/0 ratio=0/0"), "mflag=0/3 mreq=2/2"},
       ""},
      {{"--mflag", "--no-mflag"},
       {state("status=1 verbose=0/0 color=1/0 name=-/0 level=-/0 ratio=0/0"), "mflag=0/2 mreq=-/0"},
       "./prog: '--mreq' option required\n"},
      // A configuration file: the command line was first, so what it gave stays; the file's
      // own repeated lines follow the same rules.
      {{"-n", "cl", "::", "conf", "file.conf"},
       {state("status=0 verbose=0/0 color=1/0 name=cl/1 level=-/0 ratio=0/0"),
        state("status=0 verbose=0/3 color=0/2 name=cl/1 level=2/2 ratio=0/0",
              " size=0 g=0 ga=- pat=[a,b|c] item=[]")},
       ""},
      // A string parser likewise.
      {{"::", "str", "--verbose --no-verbose -v -n x -n y -p 1,2 --no-color --color"},
       {state("status=0 verbose=0/0 color=1/0 name=-/0 level=-/0 ratio=0/0"),
        state("status=0 verbose=1/3 color=1/2 name=y/2 level=-/0 ratio=0/0",
              " size=0 g=0 ga=- pat=[1,2] item=[]")},
       ""},
      // Saved and read back: a negatable flag once, in the form of its state; a last-wins
      // option once, with its final value; a value kept whole with its commas.
      {{"--no-color", "-v", "--no-verbose", "-v", "-n", "a", "-n", "b", "-p", "a,b", "-p", "c\\,d", "-i", "e,f",
        "::", "save", "saved"},
       {state("status=0 verbose=1/3 color=0/1 name=b/2 level=-/0 ratio=0/0",
              " size=0 g=0 ga=- pat=[a,b|c\\,d] item=[e|f]"),
        state("status=0 verbose=1/1 color=0/1 name=b/1 level=-/0 ratio=0/0",
              " size=0 g=0 ga=- pat=[a,b|c\\,d] item=[e|f]")},
       "",
       "verbose\nno-color\nname=\"b\"\npat=\"a,b\"\npat=\"c\\,d\"\nitem=\"e\"\nitem=\"f\"\n"},
      {{"--no-verbose", "::", "save", "saved"},
       {state("status=0 verbose=0/1 color=1/0 name=-/0 level=-/0 ratio=0/0"),
        state("status=0 verbose=0/1 color=1/0 name=-/0 level=-/0 ratio=0/0")},
       "",
       "no-verbose\n"},
  };
  return table;
}

std::string label_of(const std::vector<std::string> &args) {
  std::string text;
  for (const std::string &a : args) text += " " + a;
  return text;
}

TEST(Repetition, NegatedAndRepeatedOptionsInEveryReader) {
  bool first = true;
  for (const awtest::Build &b : awtest::every_build()) {
    for (const std::vector<std::string> &extra : {std::vector<std::string>{}, {"--include-getopt"}}) {
      const std::string build = b.compiler + (b.as_cxx ? " (C++)" : "") + label_of(extra);
      awtest::GeneratedProgram prog;
      std::vector<std::string> tool_args = {"--negatable-flags", "-C", "-S", "--no-handle-error"};
      tool_args.insert(tool_args.end(), extra.begin(), extra.end());
      ASSERT_EQ(prog.build(repetition_awd, tool_args, repetition_main, b.compiler, {}, b.as_cxx), "") << build;
      EXPECT_EQ(prog.tool_result().err, "");
      prog.dir().write("file.conf",
                       "no-verbose\nname=\"f\"\ncolor\nverbose\nno-verbose\nno-color\n"
                       "level=1\nlevel=\"2\"\npat=\"a,b\"\npat=c\n");
      for (const Case &c : cases()) {
        const std::string label = build + label_of(c.args);
        // The first build runs every case checked for leaks; the others run plainly.
        awtest::RunResult r = first ? awtest::run_memchecked(prog, c.args) : prog.run(c.args);
        EXPECT_EQ(r.status, 0) << label << "\n" << r.err;
        std::string expected;
        for (const std::string &line : c.lines) expected += line + "\n";
        EXPECT_EQ(r.out, expected) << label;
        // The included getopt lists the possibilities of an ambiguous name in its own words.
        if (extra.empty() || c.err.find("ambiguous") == std::string::npos) {
          EXPECT_EQ(r.err, c.err) << label;
        }
        if (!c.saved.empty()) {
          EXPECT_EQ(prog.dir().read("saved"), c.saved) << label;
        }
      }
      first = false;
    }
  }
}

// The help shows both forms of a negatable flag in one entry, keeping the description column;
// the long usage line likewise. The switches work in the args statement too.
TEST(Repetition, HelpShowsBothForms) {
  awtest::GeneratedProgram prog;
  const std::string main_c =
      "#include \"cmdline.h\"\nint main (int argc, char **argv)\n{\n  struct argwright_args_info ai;\n"
      "  int r = cmdline_parser (argc, argv, &ai);\n  cmdline_parser_free (&ai);\n  return r;\n}\n";
  ASSERT_EQ(prog.build(std::string("args \"--negatable-flags --last-wins\"\n") + repetition_awd, {"--long-help"},
                       main_c),
            "");
  const awtest::RunResult r = prog.run({"--help"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find("\n  -v, --[no-]verbose  Talk  (default=off)\n  -c, --[no-]color    Colour  (default=on)\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("[-v|--[no-]verbose]"), std::string::npos) << r.out;
  // --last-wins from the args statement: the size given twice is no error.
  const awtest::RunResult twice = prog.run({"-s", "1", "-s", "2"});
  EXPECT_EQ(twice.status, 0) << twice.err;
}

// What the tool says of the properties where they do not belong: negatable anywhere but on a
// flag, and a "no-" name taken, are errors; lastwins and nosplit where they change nothing
// are dropped with a warning.
TEST(Repetition, PropertiesWhereTheyDoNotBelong) {
  const struct {
    const char *options;
    std::vector<std::string> args;
    int status;
    const char *err;
  } cases[] = {
      {"option \"name\" n \"x\" string optional negatable\n",
       {},
       1,
       "prog.awd:3: option 'name' is no flag: only a flag can be negatable\n"},
      {"option \"quiet\" q \"x\" optional\n", {"--negatable-flags"}, 0, ""},
      {"option \"color\" c \"x\" flag on\noption \"no-color\" - \"y\" optional\n",
       {"--negatable-flags"},
       1,
       "prog.awd:3: negatable flag 'color' sets '--no-color' off, but option 'no-color' (line 4) has that name "
       "already\n"},
      {"option \"color\" c \"x\" flag on lastwins\n",
       {},
       0,
       "prog.awd:3: warning: option 'color' is a flag: lastwins ignored (only an option of one value has a value "
       "to "
       "replace)\n"},
      {"option \"tag\" t \"x\" string multiple optional lastwins\n",
       {},
       0,
       "prog.awd:3: warning: option 'tag' is multiple: lastwins ignored (only an option of one value has a value "
       "to "
       "replace)\n"},
      {"option \"tag\" t \"x\" string optional nosplit\n",
       {},
       0,
       "prog.awd:3: warning: option 'tag' takes no list of values: nosplit ignored (only a multiple option with "
       "an "
       "argument has one)\n"},
      // The switch covers only what it can: no warning for the flags and multiple options.
      {"option \"color\" c \"x\" flag on\noption \"tag\" t \"x\" string multiple optional\n",
       {"--last-wins"},
       0,
       ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.options);
    awtest::TempDir dir;
    dir.write("prog.awd", std::string("package \"p\"\nversion \"1\"\n") + c.options);
    std::vector<std::string> args = {"-i", "prog.awd"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const awtest::RunResult r = awtest::run_tool(args, "", dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
  }
}

// --refuse-extra-args: a word that is no option is a usage error naming the first one, from
// the command line and from a string; with --unamed-opts the switch does nothing.
TEST(Repetition, ExtraWordsRefused) {
  const std::string main_c = R"c(#include <stdio.h>
#include <string.h>
#include "cmdline.h"
int main (int argc, char **argv)
{
  struct argwright_args_info ai;
  int r = argc > 2 && !strcmp (argv[1], "str") ? cmdline_parser_string (argv[2], &ai, argv[0])
                                               : cmdline_parser (argc, argv, &ai);
  printf ("status=%d name=%s\n", r, ai.name_arg ? ai.name_arg : "-");
  cmdline_parser_free (&ai);
  return 0;
}
)c";
  const std::string awd =
      "package \"p\"\nversion \"1\"\noption \"name\" n \"x\" string optional\n"
      "option \"req\" r \"y\" int optional\n";
  const struct {
    std::vector<std::string> tool_args;
    std::vector<std::string> args;
    std::string out, err;
  } cases[] = {
      {{"--refuse-extra-args", "--no-handle-error"},
       {"--name", "x", "extra", "more"},
       "status=1 name=x\n",
       "./prog: unexpected argument 'extra'\n"},
      {{"--refuse-extra-args", "--no-handle-error"},
       {"--", "-n"},
       "status=1 name=-\n",
       "./prog: unexpected argument '-n'\n"},
      {{"--refuse-extra-args", "--no-handle-error"},
       {"str", "-n y stray"},
       "status=1 name=y\n",
       "./prog: unexpected argument 'stray'\n"},
      {{"--refuse-extra-args", "--no-handle-error"}, {"-n", "x"}, "status=0 name=x\n", ""},
      // Handled, the error ends the program with the failure status.
      {{"--refuse-extra-args", "--include-getopt"},
       {"extra", "-n", "x"},
       "",
       "./prog: unexpected argument 'extra'\n"},
      // Without the switch, and with unnamed options, extra words are taken as before.
      {{}, {"--name", "x", "extra"}, "status=0 name=x\n", ""},
      {{"--refuse-extra-args", "-u"}, {"--name", "x", "extra"}, "status=0 name=x\n", ""},
  };
  for (const auto &c : cases) {
    for (const awtest::Build &b : awtest::every_build()) {
      SCOPED_TRACE(b.compiler + (b.as_cxx ? " (C++)" : "") + label_of(c.tool_args) + " :" + label_of(c.args));
      awtest::GeneratedProgram prog;
      std::vector<std::string> tool_args = c.tool_args;
      tool_args.push_back("--string-parser");
      ASSERT_EQ(prog.build(awd, tool_args, main_c, b.compiler, {}, b.as_cxx), "");
      const awtest::RunResult r = awtest::run_memchecked(prog, c.args);
      EXPECT_EQ(r.status, c.out.empty() ? 1 : 0);
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.err, c.err);
    }
  }
}

}  // namespace
