// End-to-end tests of help, usage and version texts: what the showing options print, byte
// for byte, and that a generated program prints the same through its own options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

using awtest::run_tool;
using awtest::RunResult;

// Printed lines, each ended by a newline.
std::string text(const std::vector<std::string> &lines) {
  std::string out;
  for (const std::string &line : lines) out += line + "\n";
  return out;
}

// A help line: the option part padded to the description column, then the description.
std::string row(const std::string &part, const std::string &desc, size_t column = 32) {
  return part + std::string(column > part.size() ? column - part.size() : 0, ' ') + desc;
}

// A continuation line of a description.
std::string more(const std::string &rest, size_t column = 32) { return std::string(column + 2, ' ') + rest; }

struct Pointer {
  const char *var;
  const char *part;  // the option part its help line starts with; null: no line
};

struct Case {
  const char *name;
  std::string awd;
  std::vector<std::string> gen_args;   // for generating and for showing
  std::vector<std::string> show_args;  // for showing only
  std::string help, full, detailed;    // expected showing output; empty: no such list
  std::string versiontext;             // what the program prints after its version line
  std::vector<Pointer> pointers;
};

const char *const sections_awd = R"(package "sect"
version "3"
text "Leading text of the first option."
option "alpha" a "first option" optional
  details="Details of alpha, which are long enough to be wrapped: they continue at column two."
text "Trailing text of alpha.\n"
section "Input" sectiondesc="Where the data comes from, in a section description long enough to wrap."
option "file" f "the file" string optional
option "secret" - "a hidden option" optional hidden details="hidden details"
section "Output"
defgroup "fmt" groupdesc="choose one format"
groupoption "xml" x "as XML" group="fmt" hidden
groupoption "json" j "as JSON" group="fmt"
defmode "quick" modedesc="the quick way"
modeoption "fast" - "go fast" mode="quick" optional
defmode "careful"
modeoption "slowly" - "go slowly" mode="careful" optional
text "Text after a group or mode option goes to the last plain option."
section "Misc"
option "debug" d "debugging" optional hidden
option "tint" t "the tint" optional
)";

// The lines of sections_awd at column 23; which list shows which is decided by the caller.
struct SectionsLines {
  std::vector<std::string> head, alpha, alpha_details, input, secret, secret_details, secret_text, output, fmt,
      xml, json, fast, misc, debug, tint;
};

SectionsLines sections_lines() {
  SectionsLines l;
  l.head = {row("  -h, --help", "Print help and exit", 23),
            row("      --detailed-help", "Print help, including all details and hidden options,", 23),
            more("and exit", 23)};
  l.alpha = {"Leading text of the first option.", row("  -a, --alpha", "first option", 23)};
  l.alpha_details = {"  Details of alpha, which are long enough to be wrapped: they continue at", "  column two."};
  l.input = {"Trailing text of alpha.",
             "",
             "",
             "Input:",
             "  Where the data comes from, in a section description long enough to wrap.",
             row("  -f, --file=STRING", "the file", 23)};
  l.secret = {row("      --secret", "a hidden option", 23)};
  l.secret_details = {"  hidden details"};
  l.secret_text = {"Text after a group or mode option goes to the last plain option."};
  l.output = {"", "Output:"};
  l.fmt = {"", " Group: fmt", "  choose one format"};
  l.xml = {row("  -x, --xml", "as XML", 23)};
  l.json = {row("  -j, --json", "as JSON", 23)};
  l.fast = {"",
            " Mode: quick",
            "  the quick way",
            row("      --fast", "go fast", 23),
            "",
            " Mode: careful",
            row("      --slowly", "go slowly", 23)};
  l.misc = {"", "Misc:"};
  l.debug = {row("  -d, --debug", "debugging", 23)};
  l.tint = {row("  -t, --tint", "the tint", 23)};
  return l;
}

std::string join(const std::vector<std::vector<std::string>> &parts) {
  std::vector<std::string> all;
  for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
  return text(all);
}

std::vector<Case> cases() {
  std::vector<Case> list;

  // Column 32, alignment and the jump to the next line, wrapping at column 34, defaults,
  // flags, accepted values, the required marker, purpose, description, unnamed options.
  list.push_back(
      {"layout",
       R"(package "demo"
version "1.0"
purpose "Shows how help lines are laid out."
description "The description comes after the usage line and is wrapped at the right margin like every other text."
option "name" n "the name to use" string typestr="NAME" required
option "count" c "how many times" int default="3" optional
option "verbose" - "be chatty" flag off
option "colour" - "the colour" string values="red","green" default="red" optional
option "level" l "the level" int argoptional default="1" optional
option "a-very-long-option-name" - "its description starts on the next line" string optional
option "twenty-three-characters" - "fits" optional
option "twenty-four-characters-x" - "does not fit" optional
option "quiet" q "a description long enough that it has to be continued on a second line at column 34" optional
option "mode" m "what to do" values="fast","slow" required
)",
       {"--show-required", "-u"},
       {},
       text({"demo 1.0", "", "Shows how help lines are laid out.", "", "Usage: demo [OPTIONS]... [FILES]...", "",
             "The description comes after the usage line and is wrapped at the right margin",
             "like every other text.", "", row("  -h, --help", "Print help and exit"),
             row("  -V, --version", "Print version and exit"),
             row("  -n, --name=NAME", "the name to use (mandatory)"),
             row("  -c, --count=INT", "how many times  (default=`3')"),
             row("      --verbose", "be chatty  (default=off)"),
             row("      --colour=STRING", "the colour  (possible values=\"red\", \"green\""),
             more("default=`red')"), row("  -l, --level[=INT]", "the level  (default=`1')"),
             "      --a-very-long-option-name=STRING", row("", "its description starts on the next line"),
             row("      --twenty-three-characters", "fits"), "      --twenty-four-characters-x",
             row("", "does not fit"), row("  -q, --quiet", "a description long enough that it has to be"),
             more("continued on a second line at column 34"),
             // Column counting sees the escaped quotes: the first line is full at 79.
             row("  -m, --mode=STRING", "what to do  (possible values=\"fast\","), more("\"slow\") (mandatory)")}),
       "",
       "",
       "",
       {{"name", "  -n, --name"}, {"a_very_long_option_name", "      --a-very-long-option-name"}}});

  // A narrow description column and its continuation two columns further.
  list.push_back(
      {"narrow",
       R"(package "narrow"
version "2"
option "in" i "input, with a description that is long enough to wrap at the margin" int optional
option "on" - "switch" flag on
)",
       {},
       {},
       text({"narrow 2", "", "Usage: narrow [OPTIONS]...", "", row("  -h, --help", "Print help and exit", 17),
             row("  -V, --version", "Print version and exit", 17),
             row("  -i, --in=INT", "input, with a description that is long enough to wrap at the", 17),
             more("margin", 17), row("      --on", "switch  (default=on)", 17)}),
       "",
       "",
       "",
       {{"in", "  -i, --in"}, {"on", "      --on"}}});

  // Sections with and without descriptions, group and mode headings, leading, trailing and
  // empty texts, details, hidden options in every position.
  {
    const SectionsLines l = sections_lines();
    const std::vector<std::string> full_line = {
        row("      --full-help", "Print help, including hidden options, and exit", 23)};
    const std::vector<std::string> version = {row("  -V, --version", "Print version and exit", 23)};
    const std::vector<std::string> top = {"sect 3", "", "Usage: sect [OPTIONS]...", ""};
    list.push_back(
        {"sections",
         sections_awd,
         {},
         {},
         // The hidden xml writes its group heading where it stands; the section heading waits
         // for json, the next option shown.
         join({top, l.head, full_line, version, l.alpha, l.input, l.secret_text, l.fmt, l.output, l.json, l.fast,
               l.misc, l.tint}),
         join({top, l.head, full_line, version, l.alpha, l.input, l.secret, l.secret_text, l.output, l.fmt, l.xml,
               l.json, l.fast, l.misc, l.debug, l.tint}),
         join({top, l.head, full_line, version, l.alpha, l.alpha_details, l.input, l.secret, l.secret_details,
               l.secret_text, l.output, l.fmt, l.xml, l.json, l.fast, l.misc, l.debug, l.tint}),
         "",
         {{"help", "  -h, --help"},
          {"detailed_help", "      --detailed-help"},
          {"full_help", "      --full-help"},
          {"alpha", "  -a, --alpha"},
          {"secret", "      --secret"},
          {"xml", "  -x, --xml"},
          {"json", "  -j, --json"},
          {"fast", "      --fast"},
          {"debug", "  -d, --debug"},
          {"tint", "  -t, --tint"}}});

    // The same with hidden options hidden for good: no full help, and their help pointers
    // are null.
    list.push_back({"strict-hidden",
                    sections_awd,
                    {"--strict-hidden"},
                    {},
                    join({top, l.head, version, l.alpha, l.input, l.secret_text, l.fmt, l.output, l.json, l.fast,
                          l.misc, l.tint}),
                    "",
                    join({top, l.head, version, l.alpha, l.alpha_details, l.input, l.secret_text, l.fmt, l.output,
                          l.json, l.fast, l.misc, l.tint}),
                    "",
                    {{"alpha", "  -a, --alpha"},
                     {"secret", nullptr},
                     {"xml", nullptr},
                     {"json", "  -j, --json"},
                     {"debug", nullptr},
                     {"tint", "  -t, --tint"}}});
  }

  // The long usage line: required options first, hidden and mode options left out, one
  // line per mode in name order, wrapped from column 7 with continuation at column 9.
  {
    const std::vector<std::string> top = {
        "lu 1",
        "",
        "Usage: lu -zSTRING|--zeta=STRING -dNUM|--delta=NUM [-h|--help] [--full-help]",
        "         [-V|--version] [-bINT|--beta=INT] [FILE]...",
        "  or : lu [-pINT|--plus=INT]",
        "  or : lu -fSTRING|--from=STRING [--to]",
        ""};
    const std::vector<std::string> head = {
        row("  -h, --help", "Print help and exit", 21),
        row("      --full-help", "Print help, including hidden options, and exit", 21),
        row("  -V, --version", "Print version and exit", 21),
        row("  -z, --zeta=STRING", "last in file but required", 21), row("  -b, --beta=INT", "optional", 21)};
    const std::vector<std::string> gamma = {row("      --gamma", "hidden", 21)};
    const std::vector<std::string> tail = {row("  -d, --delta=NUM", "required, with a long name", 21),
                                           "",
                                           " Mode: copy",
                                           "  copying",
                                           row("  -f, --from=STRING", "source", 21),
                                           row("      --to", "target", 21),
                                           "",
                                           " Mode: add",
                                           row("  -p, --plus[=INT]", "addend", 21)};
    list.push_back({"long-usage",
                    R"(package "lu"
version "1"
defmode "copy" modedesc="copying"
defmode "add"
option "zeta" z "last in file but required" string required
option "beta" b "optional" int optional
option "gamma" - "hidden" optional hidden
option "delta" d "required, with a long name" double typestr="NUM" required
modeoption "from" f "source" string mode="copy" required
modeoption "to" - "target" mode="copy" optional
modeoption "plus" p "addend" int mode="add" optional argoptional
)",
                    {"--long-help", "--unamed-opts=FILE"},
                    {},
                    join({top, head, tail}),
                    join({top, head, gamma, tail}),
                    "",
                    "",
                    {{"gamma", "      --gamma"}, {"plus", "  -p, --plus"}}});
  }

  // A hidden group option that opens a section: the group heading where the option stands,
  // the section heading before the next option shown.
  {
    const std::vector<std::string> top = {
        "hg 1",
        "",
        "Usage: hg [OPTIONS]...",
        "",
        row("  -h, --help", "Print help and exit", 19),
        row("      --full-help", "Print help, including hidden options, and exit", 19),
        row("  -V, --version", "Print version and exit", 19)};
    list.push_back(
        {"hidden-group-option-opens-section",
         R"(package "hg"
version "1"
section "Sec"
defgroup "g"
groupoption "ga" - "GA" group="g" hidden
option "vis" - "Vis" optional
)",
         {},
         {},
         join({top, {"", " Group: g", "", "Sec:", row("      --vis", "Vis", 19)}}),
         join({top, {"", "Sec:", "", " Group: g", row("      --ga", "GA", 19), row("      --vis", "Vis", 19)}}),
         "",
         "",
         {{"ga", "      --ga"}, {"vis", "      --vis"}}});
  }

  // Without automatic options the first heading of a list opens with a line break only when
  // an option line of that list stands before it: a hidden option shown in the full help
  // only gives the same heading another form there.
  list.push_back({"hidden-first-other-section",
                  R"(package "bare"
version "0"
section "One"
option "hid" - "hidden first" optional hidden
section "Two"
option "vis" v "visible" optional
)",
                  {"--no-help", "--no-version"},
                  {},
                  text({"bare 0", "", "Usage: bare [OPTIONS]...", "", "Two:", row("  -v, --vis", "visible", 13)}),
                  text({"bare 0", "", "Usage: bare [OPTIONS]...", "", "One:",
                        row("      --hid", "hidden first", 13), "", "Two:", row("  -v, --vis", "visible", 13)}),
                  "",
                  "",
                  {{"hid", "      --hid"}, {"vis", "  -v, --vis"}}});
  list.push_back({"hidden-first-same-section",
                  R"(package "bare"
version "0"
section "One"
option "hid" - "hidden first" optional hidden
option "vis" v "visible" optional
)",
                  {"--no-help", "--no-version"},
                  {},
                  text({"bare 0", "", "Usage: bare [OPTIONS]...", "", "One:", row("  -v, --vis", "visible", 13)}),
                  text({"bare 0", "", "Usage: bare [OPTIONS]...", "",
                        "One:", row("      --hid", "hidden first", 13), row("  -v, --vis", "visible", 13)}),
                  "",
                  "",
                  {{"vis", "  -v, --vis"}}});
  list.push_back({"hidden-without-section-first",
                  R"(package "bare"
version "0"
option "hid" - "hidden first" optional hidden
section "One"
option "vis" v "visible" optional
)",
                  {"--no-help", "--no-version"},
                  {},
                  text({"bare 0", "", "Usage: bare [OPTIONS]...", "", "One:", row("  -v, --vis", "visible", 13)}),
                  text({"bare 0", "", "Usage: bare [OPTIONS]...", "", row("      --hid", "hidden first", 13), "",
                        "One:", row("  -v, --vis", "visible", 13)}),
                  "",
                  "",
                  {{"hid", "      --hid"}, {"vis", "  -v, --vis"}}});

  // No package in the description: the program splices in its package macro, the tool
  // needs --set-package.
  const std::string x_lines =
      text({row("  -h, --help", "Print help and exit", 17), row("  -V, --version", "Print version and exit", 17),
            row("  -x, --x", "an option", 17)});
  list.push_back({"no-package",
                  "option \"x\" x \"an option\" optional\n",
                  {},
                  {"--set-package", "splice", "--set-version", "0.9"},
                  "splice 0.9\n\nUsage: splice [OPTIONS]...\n\n" + x_lines,
                  "",
                  "",
                  "",
                  {}});
  // A usage text is the whole usage line; without a package the program puts its package
  // macro in front of it (so such texts start with a blank), which the showing output cannot.
  list.push_back({"no-package-usage-text",
                  "usage \" [-x] FILE...\"\noption \"x\" x \"an option\" optional\n",
                  {},
                  {"--set-package", "splice", "--set-version", "0.9"},
                  "splice 0.9\n\nUsage:  [-x] FILE...\n\n" + x_lines,
                  "",
                  "",
                  "",
                  {}});

  // An empty purpose is not printed; the version text follows only the program's version line.
  list.push_back({"version-text",
                  R"(package "vt"
version "5"
purpose ""
description "Described."
versiontext "Copyright text\nsecond line"
option "x" - "x" optional
)",
                  {},
                  {},
                  text({"vt 5", "", "Usage: vt [OPTIONS]...", "", "Described.", "",
                        row("  -h, --help", "Print help and exit", 17),
                        row("  -V, --version", "Print version and exit", 17), row("      --x", "x", 17)}),
                  "",
                  "",
                  "\nCopyright text\nsecond line\n",
                  {}});
  // Backslash sequences C does not read (or not as a byte or character) print as written, a
  // value holding an escaped quote shows it as a quote, and "/*" in a text that also goes
  // into comments does not disturb the compiler (warnings are errors in these builds).
  list.push_back({"escapes-c-does-not-read",
                  R"(package "esc"
version "1\g"
purpose "odd \g \q \x \x100 \u0041 \u12 \777 /* not a comment"
option "mode" m "the mode /* \z" string values="say \"hi\"","plain" default="plain" optional
option "tag" t "the tag" string default="t\k" optional
)",
                  {},
                  {},
                  text({"esc 1\\g", "", "odd \\g \\q \\x \\x100 \\u0041 \\u12 \\777 /* not a comment", "",
                        "Usage: esc [OPTIONS]...", "", row("  -h, --help", "Print help and exit", 21),
                        row("  -V, --version", "Print version and exit", 21),
                        row("  -m, --mode=STRING", "the mode /* \\z  (possible values=\"say \"hi\"\", \"plain\"", 21),
                        more("default=`plain')", 21), row("  -t, --tag=STRING", "the tag  (default=`t\\k')", 21)}),
                  "",
                  "",
                  "",
                  {{"mode", "  -m, --mode"}}});
  return list;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What the showing option prints for the case.
RunResult show(const Case &c, const std::string &option, const std::string &dir) {
  awtest::write_file(dir + "/show.awd", c.awd);
  return run_tool(concat(concat({"-i", "show.awd", option}, c.gen_args), c.show_args), "", dir);
}

TEST(ShowHelp, EachRuleByteForByte) {
  awtest::TempDir dir;
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    RunResult r = show(c, "--show-help", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.help);
    // Without a full list the full help is the plain one; without details the detailed
    // help is the full one.
    const std::string full = c.full.empty() ? c.help : c.full;
    EXPECT_EQ(show(c, "--show-full-help", dir.path()).out, full);
    EXPECT_EQ(show(c, "--show-detailed-help", dir.path()).out, c.detailed.empty() ? full : c.detailed);
    const std::string version_line = c.help.substr(0, c.help.find('\n') + 1);
    EXPECT_EQ(show(c, "--show-version", dir.path()).out, version_line);
  }
}

TEST(ShowHelp, PackageAndVersionComeFirst) {
  const std::string awd = "package \"p\"\noption \"a\" a \"an option\" optional\n";
  for (const char *option : {"--show-help", "--show-detailed-help"}) {
    RunResult r = run_tool({option}, awd);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "version not defined; please specify it with --set-version\n");
    r = run_tool({option, "--set-version", "2"}, "version \"1\"\noption \"a\" a \"an option\" optional\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "package not defined; please specify it with --set-package\n");
  }
  // --set-package and --set-version replace what the description says.
  RunResult r = run_tool({"--show-help", "--set-package", "q", "--set-version", "7"}, awd);
  EXPECT_EQ(r.out.substr(0, 30), "q 7\n\nUsage: q [OPTIONS]...\n\n  ");
}

TEST(ShowHelp, NoOptionsAtAll) {
  RunResult r = run_tool({"--show-detailed-help", "--no-help", "--no-version"}, "package \"e\"\nversion \"0\"\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "e 0\n\nUsage: e [OPTIONS]...\n\n");
}

// The tool's own description, shown, gives the tool's own help.
TEST(ShowHelp, ToolsOwnHelpIsTheWorkedExample) {
  const std::string awd = ARGWRIGHT_SOURCE_DIR "/src/tools/cmdline.awd";
  for (const char *which : {"help", "detailed-help"}) {
    SCOPED_TRACE(which);
    RunResult own = run_tool({std::string("--") + which});
    RunResult shown =
        run_tool({"-i", awd, std::string("--show-") + which, "--set-package", "argwright", "--set-version", "X"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    ASSERT_EQ(shown.out.rfind("argwright X\n", 0), 0u);
    const std::string maintainer = "\nMaintained by ";
    ASSERT_NE(own.out.rfind(maintainer), std::string::npos);
    std::string expected = own.out.substr(0, own.out.rfind(maintainer));
    expected = expected.substr(expected.find('\n'));
    EXPECT_EQ(shown.out.substr(shown.out.find('\n')), expected);
    const size_t usage = expected.find("Usage: argwright [OPTIONS]...\n\n");
    ASSERT_NE(usage, std::string::npos);
    // The 45 (53) help lines of the tool, which print as 77 (129) lines.
    size_t printed = 0;
    for (size_t i = usage + 31; i < expected.size(); ++i) printed += expected[i] == '\n';
    EXPECT_EQ(printed, std::string(which) == "help" ? 77u : 129u);
  }
}

// ---------------------------------------------------------------------------------------
// Generated programs print what the tool shows.

// All cases in one program: case i is generated as parser p<i> into c<i>.{h,c}. The program
// takes the case number and then either the options for the parser or one of =help,
// =full, =detailed (the printers called directly) and =pointers (every listed help field).
struct AllCases {
  awtest::TempDir dir;
  std::string exe;
  std::string error;

  AllCases(const std::vector<Case> &list, const std::string &compiler, bool as_cxx) {
    std::string main_c = "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n";
    std::string body;
    std::vector<std::string> sources{"main.c"};
    for (size_t i = 0; i < list.size(); ++i) {
      const Case &c = list[i];
      // "p<i>_": parser p1 has a function p12, which would be parser 12.
      const std::string n = std::to_string(i), p = "p" + n + "_";
      dir.write("c" + n + ".awd", c.awd);
      RunResult tool = run_tool(concat({"-i", "c" + n + ".awd", "--func-name", p, "--arg-struct-name", "info" + n,
                                        "--file-name", "c" + n},
                                       c.gen_args),
                                "", dir.path());
      if (tool.status != 0) {
        error = std::string(c.name) + ": " + tool.err;
        return;
      }
      sources.push_back("c" + n + ".c");
      main_c += "#include \"c" + n + ".h\"\n";
      body += "  if (which == " + n + ") {\n    struct info" + n + " a;\n";
      body += "    if (!strcmp(argv[2], \"=help\")) { " + p + "_init(&a); " + p + "_print_help(); " + p +
              "_free(&a); return 0; }\n";
      if (!c.full.empty())
        body += "    if (!strcmp(argv[2], \"=full\")) { " + p + "_init(&a); " + p + "_print_full_help(); " + p +
                "_free(&a); return 0; }\n";
      if (!c.detailed.empty())
        body += "    if (!strcmp(argv[2], \"=detailed\")) { " + p + "_init(&a); " + p +
                "_print_detailed_help(); " + p + "_free(&a); return 0; }\n";
      body += "    if (!strcmp(argv[2], \"=pointers\")) {\n      " + p + "_init(&a);\n";
      for (const Pointer &ptr : c.pointers)
        body += "      printf(\"%s\\n--\\n\", a." + std::string(ptr.var) + "_help ? a." + ptr.var +
                "_help : \"(null)\");\n";
      body += "      " + p + "_free(&a);\n      return 0;\n    }\n";
      body += "    if (" + p + " (argc - 1, argv + 1, &a) != 0) return 1;\n    " + p +
              "_free(&a);\n    return 0;\n  }\n";
    }
    main_c +=
        "int main(int argc, char **argv) {\n  int which;\n  if (argc < 3) return 2;\n  which = atoi(argv[1]);\n";
    main_c += body + "  return 2;\n}\n";
    dir.write("main.c", main_c);
    std::vector<std::string> flags = awtest::build_c_flags();
    // For the cases without a package, as a build system would define them.
    flags.insert(flags.end(), {"-I.", "-DPACKAGE=\"splice\"", "-DVERSION=\"0.9\""});
    exe = dir.file("prog");
    RunResult cc = awtest::compile(compiler, sources, exe, flags, dir.path(), as_cxx);
    if (cc.status != 0 || !cc.err.empty()) error = "compile: " + cc.err + cc.out;
  }

  RunResult run(size_t which, const std::string &arg) const {
    return awtest::run({"./prog", std::to_string(which), arg}, "", dir.path());
  }
};

// The output after its first line, and for the program also after its version text.
std::string after_version(const std::string &out, const std::string &versiontext = "") {
  std::string rest = out.substr(out.find('\n') + 1);
  if (!versiontext.empty() && rest.rfind(versiontext, 0) == 0) rest = rest.substr(versiontext.size());
  return rest;
}

struct Build {
  const char *compiler;
  bool as_cxx;
};

void PrintTo(const Build &b, std::ostream *os) { *os << b.compiler << (b.as_cxx ? " as C++" : ""); }

class GeneratedHelp : public testing::TestWithParam<Build> {};

TEST_P(GeneratedHelp, PrintsWhatTheToolShows) {
  const Build b = GetParam();
  const std::vector<std::string> &compilers = awtest::c_compilers();
  if (std::find(compilers.begin(), compilers.end(), b.compiler) == compilers.end())
    GTEST_SKIP() << b.compiler << " not found";
  const std::vector<Case> list = cases();
  AllCases prog(list, b.compiler, b.as_cxx);
  ASSERT_EQ(prog.error, "");
  awtest::TempDir dir;
  for (size_t i = 0; i < list.size(); ++i) {
    const Case &c = list[i];
    SCOPED_TRACE(c.name);
    const bool has_help_option = !c.help.empty() && c.help.find("--help ") != std::string::npos;
    struct Variant {
      const std::string &expected;
      const char *show, *option, *printer;
    } variants[] = {{c.help, "--show-help", "--help", "=help"},
                    {c.full, "--show-full-help", "--full-help", "=full"},
                    {c.detailed, "--show-detailed-help", "--detailed-help", "=detailed"}};
    for (const Variant &v : variants) {
      if (v.expected.empty()) continue;
      SCOPED_TRACE(v.option);
      const std::string shown = after_version(show(c, v.show, dir.path()).out);
      EXPECT_EQ(after_version(v.expected), shown);
      RunResult printed = prog.run(i, v.printer);
      EXPECT_EQ(printed.status, 0) << printed.err;
      std::string program_shows = shown;
      if (c.name == std::string("no-package-usage-text"))
        program_shows.replace(program_shows.find("Usage: "), 7, "Usage: splice");
      EXPECT_EQ(after_version(printed.out, c.versiontext), program_shows);
      EXPECT_EQ(printed.out.substr(0, printed.out.find('\n')), v.expected.substr(0, v.expected.find('\n')));
      if (has_help_option) {
        RunResult parsed = prog.run(i, v.option);
        EXPECT_EQ(parsed.status, 0) << parsed.err;
        EXPECT_EQ(parsed.out, printed.out);
      }
    }
    if (has_help_option) {
      RunResult version = prog.run(i, "--version");
      EXPECT_EQ(version.out, c.help.substr(0, c.help.find('\n') + 1) + c.versiontext);
    }

    // Every help field holds its option's own line of the largest list.
    if (c.pointers.empty()) continue;
    const std::string &largest = !c.detailed.empty() ? c.detailed : !c.full.empty() ? c.full : c.help;
    RunResult pointers = prog.run(i, "=pointers");
    ASSERT_EQ(pointers.status, 0) << pointers.err;
    size_t pos = 0;
    for (const Pointer &ptr : c.pointers) {
      SCOPED_TRACE(ptr.var);
      size_t end = pointers.out.find("\n--\n", pos);
      ASSERT_NE(end, std::string::npos);
      const std::string value = pointers.out.substr(pos, end - pos);
      pos = end + 4;
      if (!ptr.part) {
        EXPECT_EQ(value, "(null)");
        continue;
      }
      const std::string part = ptr.part;
      ASSERT_EQ(value.rfind(part, 0), 0u) << value;
      EXPECT_NE(std::string(" =[\n").find(value[part.size()]), std::string::npos) << value;
      EXPECT_NE(largest.find("\n" + value + "\n"), std::string::npos) << value;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Compilers, GeneratedHelp,
                         testing::Values(Build{"gcc", false}, Build{"clang", false}, Build{"gcc", true}),
                         [](const testing::TestParamInfo<Build> &info) {
                           return std::string(info.param.compiler) + (info.param.as_cxx ? "_cxx" : "_c");
                         });

}  // namespace
