// argwright-doc: a description read exactly as the tool reads it, its own command line, and
// its outputs checked by the programs that read them: man pages by groff and mandoc, Markdown
// by cmark, and the completions by bash (with bash-completion and without), zsh and fish,
// asked for the completions of partial command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "e2e.h"
#include "shells.h"

namespace {

namespace fs = std::filesystem;
using awtest::RunResult;

// The path comes in as a macro at build time, so the test data and examples are found whatever
// directory the tests are started from.
const std::string source_dir = ARGWRIGHT_SOURCE_DIR;

std::string rich_awd() { return awtest::read_file(source_dir + "/tests/data/doc/rich.awd"); }

// Why a test of a program's output cannot run here; empty when the programs are there.
std::string missing(std::initializer_list<const char *> programs) {
  // Programs are looked up in the order given and the first one absent ends the search, so the
  // reason for a skip names one program even when several are absent.
  for (const char *program : programs)
    if (!awtest::on_path(program)) return std::string(program) + " is not installed";
  return "";
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so from a helper
// function it would leave only the helper and the test would run on. The do/while makes it one
// statement that takes a semicolon. It belongs before any work in the body of a test.
#define REQUIRE_PROGRAMS(...)                       \
  do {                                              \
    const std::string why = missing({__VA_ARGS__}); \
    if (!why.empty()) GTEST_SKIP() << why;          \
  } while (0)

// A description in a scratch directory, and argwright-doc run on it there.
class Described {
 public:
  // The name prog.awd is fixed because messages can carry the name of the input. Tests that
  // compare with the tool write their copy under the same name, and doc() passes it as a relative
  // path.
  explicit Described(const std::string &awd) { dir_.write("prog.awd", awd); }
  RunResult doc(std::vector<std::string> args) const {
    // The input option goes in front of the caller's arguments, so a test gives only what it is
    // about. A run on another file or on standard input has to call awtest::run_doc directly.
    args.insert(args.begin(), {"-i", "prog.awd"});
    return awtest::run_doc(args, "", dir_.path());
  }
  // The output of a run that must succeed quietly.
  std::string output(const std::vector<std::string> &args) const {
    // The checks do not stop the test: after a failure the caller still gets whatever was printed.
    // A run that ends with status 0 but leaves a warning on standard error counts as failed too.
    RunResult r = doc(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
  }
  const awtest::TempDir &dir() const { return dir_; }

 private:
  awtest::TempDir dir_;
};

// Turns each run of blanks, tabs and newlines into one blank and drops those at either end: "
// a\n\n  b " becomes "a b". Rendered text is passed through it so that a phrase is found even
// where the renderer broke the line inside it.
std::string collapse_blanks(const std::string &text) {
  std::string out;
  for (char c : text) {
    // Leading blanks vanish because nothing is added while the result is empty. Checking the last
    // character kept merges a run, so at most one blank is left for the loop at the end to take
    // off.
    if (c == ' ' || c == '\n' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The search goes on behind the text just put in, so a replacement that contains the searched text
// is not replaced again. The searched text must not be empty: it would be found at every position
// and the loop would not end.
std::string replaced(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// ---- Reading a description: as the tool does. ----

TEST(DocTool, DescriptionErrorsAreTheToolsByteForByte) {
  // Each row is a description, the extra options both programs get, and whether the tool must
  // refuse it. The description is a std::string so that it can hold a NUL: the last row gives its
  // length, 15, since construction from the bare literal would stop after the 12 characters before
  // the NUL.
  struct Case {
    const char *what;
    std::string awd;
    std::vector<std::string> options;
    bool fails;
  } cases[] = {
      {"a syntax error", "package \"p\"\noption \"a\" a \"x\" strin optional\n", {}, true},
      {"a flag without its state", "option \"a\" a \"x\" flag\n", {}, true},
      {"a letter twice", "option \"a\" a \"x\" optional\noption \"b\" a \"y\" optional\n", {}, true},
      {"an undefined group", "groupoption \"a\" a \"x\" group=\"g\"\n", {}, true},
      {"dependencies on itself and on nothing",
       "option \"a\" a \"x\" optional dependon=\"zz\"\noption \"b\" b \"y\" optional dependon=\"b\"\n",
       {},
       true},
      {"an unknown option in args", "args \"--no-such-option\"\noption \"a\" a \"x\" optional\n", {}, true},
      {"help redefined", "option \"help\" - \"x\" optional\n", {}, true},
      {"help redefined with --no-help", "option \"help\" - \"x\" optional\n", {"--no-help"}, false},
      {"help redefined before args gives --no-help",
       "option \"help\" - \"x\" optional\nargs \"--no-help\"\n",
       {},
       true},
      {"two names, one identifier",
       "option \"a-b\" - \"x\" optional\noption \"a.b\" - \"y\" optional\n",
       {},
       true},
      {"a text never closed", "purpose \"never closed\n", {}, true},
      {"a NUL byte", std::string("package \"p\"\n\0x\n", 15), {}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The tool gets a directory of its own, so nothing it writes on success lands beside the input
    // of argwright-doc. Both inputs are called prog.awd, which lets the messages be equal byte for
    // byte.
    awtest::TempDir tool_dir;
    Described doc(c.awd);
    tool_dir.write("prog.awd", c.awd);
    // Most rows name no package, which argwright-doc refuses with a message of its own. The
    // program name given here keeps that message out of the comparison, and lets the row that
    // redefines help under --no-help succeed.
    std::vector<std::string> tool_args{"-i", "prog.awd"}, doc_args{"-f", "man", "--program-name=p"};
    tool_args.insert(tool_args.end(), c.options.begin(), c.options.end());
    doc_args.insert(doc_args.end(), c.options.begin(), c.options.end());
    RunResult tool = awtest::run_tool(tool_args, "", tool_dir.path());
    RunResult ours = doc.doc(doc_args);
    // The table fixes only whether the tool fails. The exact status and message are taken from the
    // tool's run, so a reworded message needs no change here as long as both programs print it.
    EXPECT_EQ(tool.status != 0, c.fails) << tool.err;
    EXPECT_EQ(ours.status, tool.status);
    EXPECT_EQ(ours.err, tool.err);
    // From standard input the messages name the tool.
    RunResult tool_stdin = awtest::run_tool(c.options, c.awd, tool_dir.path());
    // doc_args holds no -i, because Described::doc adds it to its own copy. The same arguments
    // therefore serve for standard input as they are.
    std::vector<std::string> stdin_args = doc_args;
    RunResult ours_stdin = awtest::run_doc(stdin_args, c.awd);
    EXPECT_EQ(ours_stdin.status, tool_stdin.status);
    EXPECT_EQ(ours_stdin.err, tool_stdin.err);
  }
  // Neither run is given a directory, so missing.awd must not exist where the tests are started.
  RunResult tool = awtest::run_tool({"-i", "missing.awd"});
  RunResult ours = awtest::run_doc({"-i", "missing.awd", "-f", "bash"});
  EXPECT_EQ(ours.status, 1);
  EXPECT_EQ(ours.status, tool.status);
  EXPECT_EQ(ours.err, tool.err);
}

TEST(DocTool, CommandLineMistakesAreNamed) {
  Described d(
      "package \"p\"\noption \"level\" l \"how much\" int optional\noption \"quiet\" q \"hush\" optional\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // a text the message holds
  } cases[] = {
      {{"-f", "troff"}, 1, "\"troff\", for option `--format'"},
      {{"--format=troff"}, 1, "Run argwright-doc --help to see the list of options.\n"},
      {{"-f"}, 1, "requires an argument"},
      {{}, 1, "'--format' ('-f') option required"},
      {{"-f", "bash", "--complete-arg=quiet=file"},
       1,
       "argwright-doc: --complete-arg=quiet=file: --quiet takes no argument\n"},
      {{"-f", "bash", "--complete-arg=size=file"},
       1,
       "argwright-doc: --complete-arg=size=file: the description has no option --size\n"},
      {{"-f", "zsh", "--complete-arg=level=files"},
       1,
       "give OPTION=WHAT, WHAT being file, dir, none or a pattern"},
      {{"-f", "zsh", "--complete-arg=level"}, 1, "give OPTION=WHAT"},
      {{"-f", "fish", "--program-name="}, 1, "argwright-doc: the program name is empty\n"},
      {{"-f", "man", "stray"}, 0, "argwright-doc: ignoring unexpected argument: stray\n"},
      {{"-f", "bash", "--complete-arg=level=command: "},
       1,
       "argwright-doc: --complete-arg=level=command: : the command is empty\n"},
      {{"-f", "man", "--sections=none.txt"},
       1,
       "argwright-doc: cannot open the sections file none.txt: No such file or directory\n"},
      {{"-f", "man", "--sections=nameless.txt"}, 1, "argwright-doc: nameless.txt:3: a section with no name\n"},
      {{"-f", "markdown", "--sections=loose.txt"},
       1,
       "argwright-doc: loose.txt:2: a section with no name: open one with a line such as [EXIT STATUS]\n"},
  };
  d.dir().write("nameless.txt", "[FILES]\nsome\n[ ]\nmore\n");
  d.dir().write("loose.txt", "\nloose text\n[FILES]\n");
  for (const Case &c : cases) {
    std::string shown;
    for (const std::string &a : c.args) shown += " " + a;
    SCOPED_TRACE("args:" + shown);
    RunResult r = d.doc(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    if (c.status != 0) {
      EXPECT_EQ(r.out, "");
    }
  }
  Described nameless("option \"quiet\" q \"hush\" optional\n");
  RunResult r = nameless.doc({"-f", "man"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "argwright-doc: the description names no package: give the program's name with --program-name\n");

  RunResult help = awtest::run_doc({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("  -f, --format=FORMAT"), std::string::npos) << help.out;
  RunResult version = awtest::run_doc({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("argwright-doc " ARGWRIGHT_VERSION_STRING "\n", 0), 0u) << version.out;
}

// The settings of the program's help come from the command line and from the args statement,
// which wins, as for the tool; the tool's other options in it are accepted.
TEST(DocTool, HelpSettingsApplyAsForTheTool) {
  // The three options differ in what the settings act on: one is required, one says neither and so
  // follows --default-optional, and one is hidden and so follows --strict-hidden.
  const std::string body =
      "option \"name\" n \"whom\" string required\n"
      "option \"plain\" - \"neither required nor optional\" string\n"
      "option \"secret\" - \"not shown\" hidden optional\n";
  // ITEMS stands in the args statement and CLI on the command line below. Since the statement
  // wins, the page must show ITEMS and hold CLI nowhere. --conf-parser and --func-name are there
  // to show that options meant for the tool do not make argwright-doc fail.
  Described with_args("package \"p\"\nargs \"--unamed-opts=ITEMS --long-help --conf-parser --func-name=f\"\n" +
                      body);
  const std::string page = with_args.output({"-f", "man", "--unamed-opts=CLI", "--date=2000-01-01"});
  EXPECT_NE(page.find("[\\fIITEMS\\fR]..."), std::string::npos) << page;
  EXPECT_EQ(page.find("CLI"), std::string::npos);
  // The long usage line: the required options first, each in its usage form.
  EXPECT_NE(page.find(".B \"p\"\n\\%\\fB\\-n\\fR\\fISTRING\\fR|\\fB\\-\\-name\\fR=\\fISTRING\\fR\n"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find(".SH \"HIDDEN OPTIONS\""), std::string::npos);

  // The same options without an args statement, so that nothing in the description overrides the
  // command line.
  Described plain("package \"p\"\n" + body);
  // Each setting leaves a trace that is checked below. With --default-optional only --name gets
  // the mark "(needed)", while --plain ends without one; the package and version given here
  // replace p in the heading and in the version line.
  const std::string settings =
      plain.output({"-f", "markdown", "--no-help", "--strict-hidden", "--show-required=(needed)",
                    "--set-package=other", "--set-version=9", "--default-optional"});
  EXPECT_EQ(settings.find("--help"), std::string::npos) << settings;
  EXPECT_EQ(settings.find("secret"), std::string::npos) << settings;
  EXPECT_NE(settings.find("`--name=STRING`: whom (needed)\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("`--plain=STRING`: neither required nor optional\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("# other\n"), std::string::npos);
  EXPECT_NE(settings.find("other 9\n"), std::string::npos);
  // Without --default-optional, an option that says neither is required.
  EXPECT_NE(plain.output({"-f", "markdown", "--show-required"})
                .find("`--plain=STRING`: neither required nor "
                      "optional (mandatory)\n"),
            std::string::npos);
}

TEST(DocTool, OutputFileIsWrittenWhole) {
  Described d(rich_awd());
  // The page from standard output is the reference for the file. Both runs get the same --date, so
  // the two can be compared byte for byte.
  const std::string page = d.output({"-f", "man", "--date=2000-01-01"});
  // A file already there has to be replaced, not added to: the comparison below would show any of
  // the old text left in it.
  d.dir().write("rich.1", "old\n");
  RunResult r = d.doc({"-f", "man", "--date=2000-01-01", "-o", "rich.1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(d.dir().read("rich.1"), page);
  // A description that fails leaves the file as it was; so does a file that cannot be made.
  d.dir().write("bad.awd", "option \"a\" a \"x\" flag\n");
  // Run directly, since Described::doc would name prog.awd as the input. The flag without its
  // state makes the description fail, and the page written before must still be there unchanged.
  r = awtest::run_doc({"-i", "bad.awd", "-f", "man", "-o", "rich.1"}, "", d.dir().path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(d.dir().read("rich.1"), page);
  // The directory "missing" does not exist, so the output file cannot be made even though the
  // description is good.
  r = d.doc({"-f", "bash", "-o", "missing/rich"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error creating missing/rich\n");
}

// ---- The man page. ----

// What groff and mandoc say about a page: nothing, when it is clean.
void expect_lints_clean(const awtest::TempDir &dir, const std::string &file) {
  // -ww turns on all warnings of groff and -z drops the formatted page, so standard error holds
  // just the complaints. mandoc reports from the level "style" upward, and both its streams are
  // joined so that a complaint on either one fails the test.
  RunResult groff = awtest::run({"groff", "-ww", "-z", "-man", dir.file(file)});
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.err, "") << file;
  RunResult mandoc = awtest::run({"mandoc", "-Tlint", "-W", "style", dir.file(file)});
  EXPECT_EQ(mandoc.status, 0);
  EXPECT_EQ(mandoc.out + mandoc.err, "") << file;
}

std::string rendered(const awtest::TempDir &dir, const std::string &file) {
  // The options after -P go to the terminal driver and turn off colour escapes, bold, overstriking
  // and underlining, which would otherwise stand between the letters searched for. The line length
  // is fixed at 100 so that lines break at the same places on every machine.
  RunResult r = awtest::run({"groff", "-man", "-Tutf8", "-P-cbou", "-rLL=100n", dir.file(file)});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The option heads of a help output ("-f, --format=STRING"), in order.
std::vector<std::string> help_heads(const std::string &help) {
  std::vector<std::string> heads;
  for (std::string line : awtest::lines(help)) {
    // An option with a letter is indented by two blanks, one with only a long name by six so that
    // the names line up. Other lines, such as section titles and wrapped descriptions, are passed
    // over.
    if (line.rfind("  -", 0) != 0 && line.rfind("      --", 0) != 0) continue;
    line = line.substr(line.find('-'));
    // The head ends at the first two blanks in a row: "  -f, --format=STRING  output format" gives
    // "-f, --format=STRING". A head with no description beside it has no such gap, and is then the
    // whole line less its newline, which awtest::lines keeps.
    heads.push_back(line.substr(0, line.find("  ") == std::string::npos ? line.size() - 1 : line.find("  ")));
  }
  return heads;
}

TEST(DocManPage, LintsCleanAndListsTheOptionsOfTheHelp) {
  REQUIRE_PROGRAMS("groff", "mandoc");
  Described d(rich_awd());
  d.dir().write("rich.1", d.output({"-f", "man", "--date=2026-01-31"}));
  expect_lints_clean(d.dir(), "rich.1");
  const std::string text = rendered(d.dir(), "rich.1");

  // The parts in their order, and the option entries in the order of the full help, the
  // hidden one last, in a part of its own.
  size_t at = 0;
  for (const char *part :
       {"NAME", "rich - Exercises every kind of completion.", "SYNOPSIS", "rich [OPTIONS]... [FILES]...",
        "DESCRIPTION", "Reads FILES and writes", "OPTIONS", "Input", "Where the data comes from.",
        "The next options are exclusive.", "Output", "Group: noise", "how much to say", "Mode: pack",
        "make an archive", "HIDDEN OPTIONS", "VERSION", "rich 2.1"}) {
    // Each search starts where the part before was found, so a part that is present but too early
    // counts as missing. The assertion must stop the test here: a failed search would hand npos to
    // the next one as its start.
    size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " after " << at << " in:\n" << text;
    at = found;
  }
  // The tool's own full help on the same description is the reference, so an option added to
  // rich.awd is expected in the page without a change here.
  RunResult help = awtest::run_tool({"-i", "prog.awd", "--show-full-help"}, "", d.dir().path());
  std::vector<std::string> expected = help_heads(help.out);
  auto secret = std::find(expected.begin(), expected.end(), "--secret=FILE");
  ASSERT_NE(secret, expected.end());
  // The help keeps the hidden option at its place among the others, the page puts it last.
  // Rotating by one moves it there and keeps the order of the rest: a, secret, b, c becomes a, b,
  // c, secret. It needs the check above, since there is nothing to rotate from the end.
  std::rotate(secret, secret + 1, expected.end());
  std::vector<std::string> heads;
  // Heads of entries are indented by exactly seven blanks; deeper text has an eighth blank where
  // the dash would be. The cut drops those seven and the newline: "       -f, --format=STRING\n"
  // has 27 characters, and 19 are kept from position 7.
  for (const std::string &line : awtest::lines(text))
    if (line.rfind("       -", 0) == 0) heads.push_back(line.substr(7, line.size() - 8));
  EXPECT_EQ(heads, expected);
  // These show what follows a head: values and default in one pair of brackets, the mark of a
  // required option, and details after the description. The blanks are collapsed because a
  // description may wrap and its details start a new line.
  for (const char *entry :
       {"output format (possible values: json, yaml, \"plain text\"; default: json)", "say more (default: off)",
        "pack the files (mandatory)", "not for everyone Only for tests."})
    EXPECT_NE(collapse_blanks(text).find(entry), std::string::npos) << entry;
}

TEST(DocManPage, ModesAreFormsOfTheSynopsis) {
  REQUIRE_PROGRAMS("groff", "mandoc");
  Described d(awtest::read_file(source_dir + "/examples/archive/archive.awd"));
  d.dir().write("archive.1", d.output({"-f", "man", "--date=2026-01-31"}));
  expect_lints_clean(d.dir(), "archive.1");
  // With the line breaks collapsed, the whole synopsis can be compared as one text. The last check
  // renders the page again and keeps the breaks, because there the start of a form on a new line
  // is the point.
  const std::string text = collapse_blanks(rendered(d.dir(), "archive.1"));
  // The options outside any mode come in the first form with the file arguments, then each mode
  // has a form of its own. What must be given stands bare, as -f and the option that selects a
  // mode do; the rest is in brackets.
  EXPECT_NE(text.find("SYNOPSIS archive -fARCHIVE|--file=ARCHIVE [-h|--help] [-V|--version] [-q|--quiet] "
                      "[-v|--verbose] [FILES]... archive -c|--create [-lINT|--level=INT] "
                      "archive -x|--extract [-CDIR|--into=DIR] archive -t|--list [-s|--sizes] DESCRIPTION"),
            std::string::npos)
      << text;
  // Each form on a line of its own.
  EXPECT_NE(rendered(d.dir(), "archive.1").find("\n       archive -x|--extract [-CDIR|--into=DIR]\n"),
            std::string::npos);
}

// A line break in the program's name (the package) or in the description's file name, which
// stand in the comment at the top and in requests, ends neither: nothing after it is read as
// a request. A byte that is no UTF-8 is a plain question mark, which groff takes without a
// warning.
TEST(DocManPage, NamesAndBytesThatRoffWouldReadStayText) {
  REQUIRE_PROGRAMS("groff", "mandoc");
  awtest::TempDir dir;
  dir.write("secret.txt", "what no page shows\n");
  const std::string file = "in\n.so secret.txt\n.awd";
  dir.write(file, "package \"p\\n.so " + dir.file("secret.txt") + "\"\nversion \"1\"\n" +
                      "option \"a\" - \"caf\xff au lait\" optional\n");
  RunResult r = awtest::run_doc({"-i", file, "-f", "man", "--date=2000-01-01"}, "", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  dir.write("p.1", r.out);
  EXPECT_EQ(r.out.find("\n.so"), std::string::npos) << r.out;
  expect_lints_clean(dir, "p.1");
  RunResult page = awtest::run({"groff", "-man", "-Tutf8", "-P-cbou", "p.1"}, "", dir.path());
  EXPECT_EQ(page.out.find("what no page shows"), std::string::npos) << page.out;
  EXPECT_NE(page.out.find("caf? au lait"), std::string::npos) << page.out;
}

// ---- Markdown. ----

std::string cmark_html(const awtest::TempDir &dir, const std::string &markdown) {
  // The Markdown is written as doc.md in the given directory, so a second call there replaces the
  // first one's input.
  dir.write("doc.md", markdown);
  RunResult r = awtest::run({"cmark", dir.file("doc.md")});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

TEST(DocMarkdown, RendersToTheStructureOfTheHelp) {
  REQUIRE_PROGRAMS("cmark");
  // The description has one of each thing that shapes the page: a section with a text, an option
  // with values and a default, one with details of two paragraphs, free text, a group and a hidden
  // option.
  Described d(
      "package \"small\"\nversion \"1.0\"\npurpose \"Does little.\"\n"
      "section \"Main\" sectiondesc=\"The options that matter.\"\n"
      "option \"mode\" m \"how to run\" values=\"fast\",\"slow\" default=\"fast\" optional\n"
      "option \"dry-run\" - \"change nothing\" optional details=\"Only prints what would change.\\n\\nSafe.\"\n"
      "text \"Free text after.\"\n"
      "defgroup \"out\" groupdesc=\"where it goes\"\n"
      "groupoption \"json\" j \"write JSON\" group=\"out\"\n"
      "option \"secret\" - \"hidden one\" hidden optional\n");
  // The whole HTML is compared, line by line, so an extra paragraph or a list split in two fails
  // as well. In Markdown a blank line inside a list makes the whole list loose, with each item
  // wrapped in a paragraph. The details of --dry-run do that to the list of "Main", --mode
  // included, while the other lists stay tight.
  const std::vector<std::string> expected = {
      "<h1>small</h1>\n",
      "<p>Does little.</p>\n",
      "<h2>Synopsis</h2>\n",
      "<pre><code>Usage: small [OPTIONS]...\n",
      "</code></pre>\n",
      "<h2>Options</h2>\n",
      "<ul>\n",
      "<li><code>-h</code>, <code>--help</code>: Print help and exit</li>\n",
      "<li><code>--detailed-help</code>: Print help, including all details and hidden options, and exit</li>\n",
      "<li><code>--full-help</code>: Print help, including hidden options, and exit</li>\n",
      "<li><code>-V</code>, <code>--version</code>: Print version and exit</li>\n",
      "</ul>\n",
      "<h3>Main</h3>\n",
      "<p>The options that matter.</p>\n",
      "<ul>\n",
      "<li>\n",
      "<p><code>-m</code>, <code>--mode=STRING</code>: how to run (possible values: <code>fast</code>, "
      "<code>slow</code>; default: <code>fast</code>)</p>\n",
      "</li>\n",
      "<li>\n",
      "<p><code>--dry-run</code>: change nothing</p>\n",
      "<p>Only prints what would change.</p>\n",
      "<p>Safe.</p>\n",
      "</li>\n",
      "</ul>\n",
      "<p>Free text after.</p>\n",
      "<h4>Group: out</h4>\n",
      "<p>where it goes</p>\n",
      "<ul>\n",
      "<li><code>-j</code>, <code>--json</code>: write JSON</li>\n",
      "</ul>\n",
      "<h2>Hidden options</h2>\n",
      "<p>The help leaves these options out.</p>\n",
      "<ul>\n",
      "<li><code>--secret</code>: hidden one</li>\n",
      "</ul>\n",
      "<h2>Version</h2>\n",
      "<p>small 1.0</p>\n",
  };
  EXPECT_EQ(awtest::lines(cmark_html(d.dir(), d.output({"-f", "markdown"}))), expected);
}

// A line break of a text breaks the line in both documents, as the help prints it; an empty
// line starts a paragraph.
TEST(DocMarkdown, LineBreaksBreakTheLineInBothDocuments) {
  REQUIRE_PROGRAMS("groff", "mandoc", "cmark");
  Described d(
      "package \"brk\"\nversion \"1\"\ndescription \"First line\\nsecond line\"\n"
      "option \"a\" - \"one\\ntwo\" optional details=\"D1\\nD2\\n\\nD3\"\n");
  d.dir().write("brk.1", d.output({"-f", "man", "--date=2000-01-01"}));
  expect_lints_clean(d.dir(), "brk.1");
  std::vector<std::string> page;
  for (const std::string &line : awtest::lines(rendered(d.dir(), "brk.1"))) page.push_back(collapse_blanks(line));
  for (const std::vector<std::string> &run :
       std::vector<std::vector<std::string>>{{"First line", "second line"}, {"--a one", "two"}, {"D1", "D2", "", "D3"}})
    EXPECT_NE(std::search(page.begin(), page.end(), run.begin(), run.end()), page.end()) << run[0];

  const std::string html = cmark_html(d.dir(), d.output({"-f", "markdown"}));
  for (const char *piece : {"<p>First line<br />\nsecond line</p>\n", "<code>--a</code>: one<br />\ntwo</p>\n",
                            "<p>D1<br />\nD2</p>\n<p>D3</p>\n"})
    EXPECT_NE(html.find(piece), std::string::npos) << piece << "\n" << html;
}

// ---- Texts that mean something to roff, Markdown or the shells. ----

const char kOddAwd[] =
    "package \"odd\"\n"
    "version \"1.0\"\n"
    "purpose \"Quotes \\\"here\\\", $HOME; `date` *star* _under_ <tag> |pipe| & #hash.\"\n"
    "option \"dollar-sign\" d \"costs $5; `echo hi` 'single' \\\"double\\\" back\\\\slash <b>|x|</b> & a*b_c #1 "
    "[l](u) \xc3\xa9t\xc3\xa9\"\n"
    "  string values=\"a b\",\"c'd\",\"$x\",\"e\\\"f\",\"g;h\",\"`i`\",\"k:l\",\"o\\p\" optional\n"
    "  details=\"\\n.starts with a dot\\n\\n'starts with a quote\\n\\n-starts with a dash\\n\\n1. no list\\n\"\n"
    "option \"plain\" p \"plain\" optional\n";

// The description of the option as printed: what every format must show as it stands.
const char kOddText[] =
    "costs $5; `echo hi` 'single' \"double\" back\\\\slash <b>|x|</b> & a*b_c #1 [l](u) \xc3\xa9t\xc3\xa9";

TEST(DocSpecialCharacters, ManPageShowsThemAsWritten) {
  REQUIRE_PROGRAMS("groff", "mandoc");
  Described d(kOddAwd);
  d.dir().write("odd.1", d.output({"-f", "man", "--date=2026-01-31"}));
  expect_lints_clean(d.dir(), "odd.1");
  const std::string text = collapse_blanks(rendered(d.dir(), "odd.1"));
  // The pieces follow how a description is read: \" becomes a plain quote, but two backslashes
  // stay two, as in back\\slash. In the list of values only "a b" gets quotes, because of its
  // blank. The lines of the details begin with what roff would take for a request, and must come
  // out as text.
  for (const std::string &piece :
       {std::string(kOddText), std::string("Quotes \"here\", $HOME; `date` *star*"),
        std::string(".starts with a dot 'starts with a quote -starts with a dash 1. no list"),
        std::string("(possible values: \"a b\", c'd, $x, e\"f, g;h, `i`, k:l, o\\p)")})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

// The text of the HTML, its tags taken out and its entities turned back into characters.
std::string html_text(const std::string &html) {
  std::string text;
  bool in_tag = false;
  for (char c : html) {
    // Dropping everything between the angle brackets works because an angle bracket that belongs
    // to the text is written as an entity in HTML and so is not seen here.
    if (c == '<')
      in_tag = true;
    else if (c == '>')
      in_tag = false;
    else if (!in_tag)
      text += c;
  }
  // &amp; has to come last. The text "&lt;" is written "&amp;lt;" in HTML; were the ampersand
  // restored first, the result would be taken for an entity and turned into "<".
  for (const auto &[entity, c] : std::vector<std::pair<std::string, std::string>>{
           {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
    text = replaced(text, entity, c);
  return text;
}

TEST(DocSpecialCharacters, MarkdownRendersThemLiterally) {
  REQUIRE_PROGRAMS("cmark");
  Described d(kOddAwd);
  const std::string html = cmark_html(d.dir(), d.output({"-f", "markdown"}));
  // No emphasis, link, heading, raw HTML or list of the texts' making.
  for (const char *tag : {"<em>", "<strong>", "<a ", "<b>", "<ol", "<h1>Quotes", "<tag>"})
    EXPECT_EQ(html.find(tag), std::string::npos) << tag << "\n" << html;
  // With tags and entities gone, the same text can be expected as from the man page, which shows
  // that both formats print the description alike.
  const std::string text = collapse_blanks(html_text(html));
  for (const std::string &piece :
       {std::string(kOddText), std::string("Quotes \"here\", $HOME; `date` *star* _under_ <tag> |pipe| & #hash."),
        std::string(".starts with a dot 'starts with a quote -starts with a dash 1. no list")})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

// ---- Sections of the program's own. ----

// The sections of a --sections file, in both documents: in the order of man pages whatever
// their order in the file, a name of the page's own parts adding to that part, examples line by
// line as written, and no text read as markup. An empty file changes nothing.
const char kSections[] =
    "[SEE ALSO]\nrich.conf(5)\n\n"
    "[Examples]\nPack two files:\n\n"
    "    rich --pack a b\n    .so /etc/passwd\n      'tr x\n    \\fBbold\\fR `date` <b>*x*</b>\n\n"
    "Then:\n\n"
    "[History]\nWritten for the tests.\n\n"
    "[exit status]\n0 when all went well,\n1 otherwise.\n\n.SH FAKE\n\n'xy quoted\n\n"
    "[DESCRIPTION]\nMore: *stars* _under_ <b>html</b> # [l](u)\n\n"
    "[AUTHORS]\nThe developers.\n\n"
    "[ENVIRONMENT]\nRICH_HOME: where it lives.\n";

TEST(DocManPage, ExtraSectionsTakeTheirPlaces) {
  REQUIRE_PROGRAMS("groff", "mandoc", "cmark");
  Described d(rich_awd());
  d.dir().write("sections", kSections);
  d.dir().write("empty", "");
  EXPECT_EQ(d.output({"-f", "man", "--date=2000-01-01", "--sections=empty"}),
            d.output({"-f", "man", "--date=2000-01-01"}));
  EXPECT_EQ(d.output({"-f", "markdown", "--sections=empty"}), d.output({"-f", "markdown"}));

  d.dir().write("rich.1", d.output({"-f", "man", "--date=2000-01-01", "--sections=sections"}));
  expect_lints_clean(d.dir(), "rich.1");
  const std::vector<std::string> page = awtest::lines(rendered(d.dir(), "rich.1"));
  std::vector<std::string> headings, trimmed;
  for (std::string line : page) {
    line.pop_back();
    if (!line.empty() && line[0] != ' ' && line.find("(1)") == std::string::npos) headings.push_back(line);
    trimmed.push_back(collapse_blanks(line));
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "HIDDEN OPTIONS",
                                                "EXIT STATUS", "ENVIRONMENT", "VERSION", "EXAMPLES", "HISTORY",
                                                "AUTHORS", "SEE ALSO"}));
  // The example's lines, indented past the text, the one indented further still further.
  const std::vector<std::string> example = {"rich --pack a b", ".so /etc/passwd", "'tr x",
                                            "\\fBbold\\fR `date` <b>*x*</b>"};
  auto first = std::search(trimmed.begin(), trimmed.end(), example.begin(), example.end());
  ASSERT_NE(first, trimmed.end());
  const std::string &pack = page[first - trimmed.begin()], &tr = page[first - trimmed.begin() + 2];
  EXPECT_EQ(tr.find_first_not_of(' '), pack.find_first_not_of(' ') + 2);
  EXPECT_GT(pack.find_first_not_of(' '), 7u) << pack;
  const std::string text = collapse_blanks(rendered(d.dir(), "rich.1"));
  for (const char *piece : {"0 when all went well, 1 otherwise. .SH FAKE 'xy quoted",
                            "More: *stars* _under_ <b>html</b> # [l](u) OPTIONS", "SEE ALSO rich.conf(5)"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;

  const std::string html = cmark_html(d.dir(), d.output({"-f", "markdown", "--sections=sections"}));
  std::vector<std::string> h2;
  for (const std::string &line : awtest::lines(html))
    if (line.rfind("<h2>", 0) == 0) h2.push_back(line.substr(4, line.find("</h2>") - 4));
  EXPECT_EQ(h2, (std::vector<std::string>{"Synopsis", "Description", "Options", "Hidden options", "Exit status",
                                          "Environment", "Version", "Examples", "History", "Authors", "See also"}));
  for (const char *tag : {"<em>", "<strong>", "<a ", "<b>"}) EXPECT_EQ(html.find(tag), std::string::npos) << tag;
  EXPECT_NE(html_text(html).find("rich --pack a b\n.so /etc/passwd\n  'tr x\n\\fBbold\\fR `date` <b>*x*</b>\n"),
            std::string::npos)
      << html;
  EXPECT_NE(html_text(html).find("More: *stars* _under_ <b>html</b> # [l](u)"), std::string::npos) << html;
}

// ---- Shell completions, asked of the shells (shells.h). ----

using awtest::bash_complete;
using awtest::Candidates;
using awtest::fish_complete;
using awtest::zsh_complete;
using awtest::ZshResult;

// Works on a copy, so the full set can be used again for the next case. A name that is not in the
// set is ignored.
Candidates without(Candidates all, const Candidates &taken) {
  for (const std::string &t : taken) all.erase(t);
  return all;
}

// A line as typed up to the cursor, and everything the shell must offer there. A blank at the end
// means that a new, still empty word is completed; without it the last word is. An empty set says
// that nothing may be offered.
struct CompletionCase {
  std::string line;
  Candidates expected;
};

// The rich description in a directory with files and directories to complete.
class RichCompletion {
 public:
  RichCompletion() : described_(rich_awd()) {
    // The files to complete lie in a directory of their own, below the one with prog.awd and the
    // scripts, so that these do not turn up among the candidates. One name has a blank in it, to
    // catch a script that splits names into words.
    for (const char *dir : {"files/sub", "files/other"}) fs::create_directories(described_.dir().file(dir));
    for (const char *file : {"a.json", "b.txt", "c d.json"})
      described_.dir().write("files/" + std::string(file), "");
  }

  std::string cwd() const { return described_.dir().file("files"); }
  // The completion script of a shell, written to the file name; arguments of --schema
  // complete to JSON files.
  std::string script(const std::string &format, const std::string &name) const {
    const std::string file = described_.dir().file(name);
    // The name may hold a directory, as zsh/_rich does, which must exist before the script is
    // written.
    fs::create_directories(fs::path(file).parent_path());
    awtest::write_file(file, described_.output({"-f", format, "--complete-arg=schema=*.json"}));
    return file;
  }

  static std::vector<CompletionCase> cases() {
    const Candidates files = {"a.json", "b.txt", "c d.json", "other/", "sub/"};
    const Candidates dirs = {"other/", "sub/"};
    const Candidates longs = {"--help",   "--detailed-help", "--full-help", "--version", "--config",
                              "--schema", "--outdir",        "--format",    "--level",   "--name",
                              "--tag",    "--color",         "--verbose",   "--quiet",   "--loud",
                              "--pack",   "--ratio",         "--unpack",    "--into"};
    Candidates all = longs;
    for (const char *s :
         {"-h", "-V", "-c", "-o", "-f", "-l", "-n", "-t", "-v", "-q", "-L", "-p", "-r", "-u", "-i"})
      all.insert(s);
    return {
        {"rich --c", {"--color", "--config"}},
        {"rich -", all},
        {"rich -c ", files},
        {"rich --config=", files},
        {"rich --schema ", {"a.json", "c d.json", "other/", "sub/"}},
        {"rich -o ", dirs},
        {"rich --outdir=", dirs},
        {"rich -i ", dirs},  // the label DIRECTORY
        {"rich --format ", {"json", "plain text", "yaml"}},
        {"rich --format p", {"plain text"}},
        {"rich --format=y", {"yaml"}},
        {"rich --color=", {"always", "auto", "never"}},
        {"rich --level ", {}},  // a number
        {"rich --name ", {}},   // free text
        {"rich ", files},       // the program takes FILES
        {"rich a.json ", files},
        {"rich -q -", without(all, {"-q", "--quiet", "-L", "--loud"})},    // a group
        {"rich -p --", without(longs, {"--pack", "--unpack", "--into"})},  // modes
        {"rich -t x --t", {"--tag"}},                                      // may be given again
        {"rich --verbose --ver", {"--version"}},                           // may not
        {"rich --sec", {}},                                                // hidden
        {"rich --secret ", files},
        {"rich -- -", {}},  // no options after --
    };
  }

 private:
  Described described_;
};

void expect_cases(const std::vector<CompletionCase> &cases, const std::vector<Candidates> &got,
                  const char *shell) {
  // The sizes must agree before the loop, which reads both lists by the same index. The assertion
  // returns from this function alone, not from the test.
  ASSERT_EQ(got.size(), cases.size()) << shell;
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each candidate is shown in brackets, so that "c d.json" cannot be mistaken for two
    // candidates in a failure message.
    std::string shown;
    for (const std::string &c : got[i]) shown += " [" + c + "]";
    EXPECT_EQ(got[i], cases[i].expected) << shell << ": " << cases[i].line << " gave" << shown;
  }
}

// The order of the cases is kept, because expect_cases pairs answers and cases by position.
std::vector<std::string> lines_of(const std::vector<CompletionCase> &cases) {
  std::vector<std::string> lines;
  for (const CompletionCase &c : cases) lines.push_back(c.line);
  return lines;
}

TEST(DocCompletion, BashWithoutBashCompletion) {
  REQUIRE_PROGRAMS("bash");
  RichCompletion rich;
  const auto cases = RichCompletion::cases();
  // _rich is the function that the generated script defines for the program rich; the helper is
  // told its name to ask it directly. The flag false keeps bash-completion out, so the script has
  // to manage with what it brings itself.
  expect_cases(cases, bash_complete(rich.script("bash", "rich.bash"), "_rich", lines_of(cases), false, rich.cwd()),
               "bash");
}

TEST(DocCompletion, BashWithBashCompletion) {
  REQUIRE_PROGRAMS("bash");
  // bash-completion is a script that is sourced, not a program on the path, so REQUIRE_PROGRAMS
  // cannot look for it and its file is checked instead.
  if (!awtest::file_exists("/usr/share/bash-completion/bash_completion"))
    GTEST_SKIP() << "bash-completion is not installed";
  RichCompletion rich;
  const auto cases = RichCompletion::cases();
  expect_cases(cases, bash_complete(rich.script("bash", "rich.bash"), "_rich", lines_of(cases), true, rich.cwd()),
               "bash with bash-completion");
}

TEST(DocCompletion, Zsh) {
  REQUIRE_PROGRAMS("zsh");
  RichCompletion rich;
  const auto cases = RichCompletion::cases();
  // zsh finds a completion function by the name of its file in a directory, so the script must be
  // called _rich, and the directory is passed on instead of the file. It holds nothing else.
  const std::string script = rich.script("zsh", "zsh/_rich");
  expect_cases(cases, zsh_complete(fs::path(script).parent_path(), lines_of(cases), rich.cwd()).candidates, "zsh");
}

TEST(DocCompletion, Fish) {
  REQUIRE_PROGRAMS("fish");
  RichCompletion rich;
  const auto cases = RichCompletion::cases();
  expect_cases(cases, fish_complete(rich.script("fish", "rich.fish"), lines_of(cases), rich.cwd()), "fish");
}

// The completions of a described program in every shell: bash (without bash-completion and
// with it), fish and zsh each load the script without a word on standard error and give the
// expected candidates for the lines; the lines as zsh completed them are returned.
std::vector<std::string> expect_every_shell(const Described &d, const std::string &program,
                                            const std::vector<std::string> &lines,
                                            const std::vector<Candidates> &expected,
                                            const std::vector<std::string> &options = {}) {
  auto script = [&](const char *format) {
    std::vector<std::string> args = {"-f", format};
    args.insert(args.end(), options.begin(), options.end());
    return d.output(args);
  };
  for (const char *format : {"bash", "fish"}) d.dir().write(program + "." + format, script(format));
  fs::create_directories(d.dir().file("zsh"));
  d.dir().write("zsh/_" + program, script("zsh"));
  const std::string cwd = d.dir().path();
  for (bool with_bash_completion : {false, true})
    EXPECT_EQ(bash_complete(d.dir().file(program + ".bash"), "_" + program, lines, with_bash_completion, cwd),
              expected)
        << "bash" << (with_bash_completion ? " with bash-completion" : "");
  EXPECT_EQ(fish_complete(d.dir().file(program + ".fish"), lines, cwd), expected) << "fish";
  ZshResult zsh = zsh_complete(d.dir().file("zsh"), lines, cwd);
  EXPECT_EQ(zsh.candidates, expected) << "zsh";
  return zsh.completed;
}

// The odd description's option and values, through every shell: each completes the option
// and offers the values as they are.
TEST(DocSpecialCharacters, ShellsLoadTheScriptsAndCompleteThem) {
  REQUIRE_PROGRAMS("bash", "zsh", "fish");
  Described d(kOddAwd);
  const std::vector<std::string> completed = expect_every_shell(
      d, "odd", {"odd --dol", "odd --dollar-sign ", "odd -d g", "odd -d k", "odd -d o"},
      {{"--dollar-sign"}, {"a b", "c'd", "$x", "e\"f", "g;h", "`i`", "k:l", "o\\p"}, {"g;h"}, {"k:l"}, {"o\\p"}});
  // What zsh puts on the line is quoted for the shell.
  ASSERT_EQ(completed.size(), 5u);
  EXPECT_EQ(completed[0], "odd --dollar-sign=");  // the form of an option that takes an argument
  EXPECT_EQ(completed[2], "odd -d g\\;h ");
  EXPECT_EQ(completed[3], "odd -d k:l ");
  EXPECT_EQ(completed[4], "odd -d o\\\\p ");
  const std::string cwd = d.dir().path();

  // bash quotes the replies itself.
  RunResult quoted = awtest::run({"bash", "--norc", "--noprofile", "-c",
                                  "source odd.bash; COMP_WORDS=(odd --dollar-sign ''); COMP_CWORD=2; _odd; "
                                  "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort"},
                                 "", cwd);
  EXPECT_EQ(quoted.out, "\\$x\n\\`i\\`\na\\ b\nc\\'d\ne\\\"f\ng\\;h\nk:l\no\\\\p\n");
}

// Option names that the shells' completion systems would read as their own syntax: zsh's
// _arguments reads parentheses, brackets, '+', '=' and a final '-'; a name with ')' cannot
// stand in its exclusion lists, so the options of its group leave it out of theirs. Every
// shell completes the whole command.
TEST(DocSpecialCharacters, OptionNamesTheShellsReadThemselves) {
  REQUIRE_PROGRAMS("bash", "zsh", "fish");
  Described d(
      "package \"names\"\n"
      "option \"par(en)\" p \"a (paren) [x]: y\" values=\"a\",\"b\" optional\n"
      "option \"g[h]\" - \"brackets\" optional\n"
      "option \"plus+\" - \"a plus\" optional\n"
      "defgroup \"g\"\n"
      "groupoption \"one)\" - \"one\" group=\"g\"\n"
      "groupoption \"two\" - \"two\" group=\"g\"\n");
  expect_every_shell(d, "names", {"names --pa", "names -p ", "names --g", "names --pl", "names --tw"},
                     {{"--par(en)"}, {"a", "b"}, {"--g[h]"}, {"--plus+"}, {"--two"}});
}

// The accepted values as the program takes them: the escapes of the description read as the
// C compiler reads the literal the tool writes (a sequence that C does not know stays as
// written). Every shell offers them, the program accepts each, and the man page and the
// Markdown list them so.
TEST(DocSpecialCharacters, ValuesAreOfferedAsTheProgramTakesThem) {
  REQUIRE_PROGRAMS("bash", "zsh", "fish", "groff", "cmark");
  const std::string awd =
      "package \"vals\"\nversion \"1\"\n"
      "option \"v\" v \"a value\" values=\"a\\\\b\",\"o\\p\",\"x\\x41y\",\"b\\x100\",\"q\\?\",\"e\\\"f\",\"oct\\101\","
      "\"caf\\u00e9\",\"u\\u0041\" default=\"a\\\\b\" optional\n";
  const std::vector<std::string> values = {"a\\b", "o\\p",    "xAy",          "b\\x100", "q?",
                                           "e\"f", "octA",    "caf\xc3\xa9", "u\\u0041"};
  awtest::GeneratedProgram prog;
  ASSERT_EQ(prog.build(awd, {}, "#include <stdio.h>\n#include \"cmdline.h\"\n"
                                "int main(int argc, char **argv) {\n"
                                "  struct argwright_args_info a;\n"
                                "  if (cmdline_parser(argc, argv, &a) != 0) return 1;\n"
                                "  printf(\"%s\\n\", a.v_arg);\n"
                                "  cmdline_parser_free(&a);\n"
                                "  return 0;\n"
                                "}\n"),
            "");
  EXPECT_EQ(prog.run({}).out, "a\\b\n");
  for (const std::string &value : values) {
    RunResult r = prog.run({"--v=" + value});
    EXPECT_EQ(r.status, 0) << value << ": " << r.err;
    EXPECT_EQ(r.out, value + "\n");
  }

  Described d(awd);
  const Candidates offered(values.begin(), values.end());
  expect_every_shell(d, "vals", {"vals --v ", "vals -v x"}, {offered, {"xAy"}});

  d.dir().write("vals.1", d.output({"-f", "man", "--date=2000-01-01"}));
  EXPECT_NE(collapse_blanks(rendered(d.dir(), "vals.1"))
                .find("a value (possible values: a\\b, o\\p, xAy, b\\x100, q?, e\"f, octA, caf\xc3\xa9, u\\u0041;"),
            std::string::npos);
  const std::string html = cmark_html(d.dir(), d.output({"-f", "markdown"}));
  EXPECT_NE(html.find("<code>a\\b</code>, <code>o\\p</code>, <code>xAy</code>"), std::string::npos) << html;
  EXPECT_NE(html.find("default: <code>a\\b</code>"), std::string::npos) << html;
}

// An argument computed at run time: sh runs the developer's command with the word being
// completed as $1 and in ARGWRIGHT_WORD, and every shell offers each line it writes as one
// literal word. The word is user input: words that would run a command if evaluated reach the
// command as data and run nothing.
TEST(DocCompletion, CommandComputedArgumentsInEveryShell) {
  REQUIRE_PROGRAMS("bash", "zsh", "fish");
  Described d("package \"hosts\"\noption \"host\" H \"the host\" string optional\n");
  const std::string command =
      "printf '%s\\n' \"$1\" >> words; printf '%s\\n' \"$ARGWRIGHT_WORD\" >> env; "
      "printf '%s\\n' alpha 'a b' \"it's\" '$HOME' '`date`' '*' '\"dq\"' 'x;y' ''";
  const Candidates all = {"alpha", "a b", "it's", "$HOME", "`date`", "*", "\"dq\"", "x;y"};
  const std::vector<std::string> completed =
      expect_every_shell(d, "hosts", {"hosts --host ", "hosts --host a", "hosts -H x", "hosts --host=al"},
                         {all, {"alpha", "a b"}, {"x;y"}, {"alpha"}}, {"--complete-arg=host=command:" + command});
  ASSERT_EQ(completed.size(), 4u);
  EXPECT_EQ(completed[2], "hosts -H x\\;y ");
  EXPECT_EQ(d.dir().read("words"), d.dir().read("env"));
  EXPECT_NE(d.dir().read("words").find("\nal\n"), std::string::npos) << d.dir().read("words");

  // Each shell with words it would evaluate (zsh itself runs a substitution in a double-quoted
  // word before it asks any completion, so only quoted ones there): none is offered anything.
  const std::string cwd = d.dir().path();
  const std::vector<std::string> bash_lines = {"hosts --host $(touch${IFS}pwned)", "hosts --host `touch${IFS}pwned`",
                                               "hosts --host \"$(touch${IFS}pwned)"};
  for (bool with_bash_completion : {false, true})
    EXPECT_EQ(bash_complete(d.dir().file("hosts.bash"), "_hosts", bash_lines, with_bash_completion, cwd),
              std::vector<Candidates>(bash_lines.size()));
  const std::vector<std::string> zsh_lines = {"hosts --host '$(touch pwned)", "hosts --host '`touch pwned`"};
  EXPECT_EQ(zsh_complete(d.dir().file("zsh"), zsh_lines, cwd).candidates, std::vector<Candidates>(zsh_lines.size()));
  const std::vector<std::string> fish_lines = {"hosts --host (touch pwned)", "hosts --host \"$(touch pwned)",
                                               "hosts --host '$(touch pwned)"};
  EXPECT_EQ(fish_complete(d.dir().file("hosts.fish"), fish_lines, cwd), std::vector<Candidates>(fish_lines.size()));
  EXPECT_FALSE(awtest::file_exists(d.dir().file("pwned")));
  const std::string words = d.dir().read("words");
  for (const char *word : {"$(touch${IFS}pwned)", "`touch${IFS}pwned`", "\n$(touch pwned)\n", "`touch pwned`",
                           "(touch pwned)", "\"$(touch pwned)"})
    EXPECT_NE(words.find(word), std::string::npos) << word << " in\n" << words;
}

// The tool's own completions for zsh and fish, as installed: descriptions after -i,
// directories after the directory options, nothing for a word that is no option.
TEST(DocCompletion, TheToolsOwnZshAndFishCompletions) {
  REQUIRE_PROGRAMS("zsh", "fish");
  awtest::TempDir dir;
  dir.write("prog.awd", "");
  dir.write("notes.txt", "");
  fs::create_directory(dir.file("sub"));
  const std::vector<CompletionCase> cases = {
      {"argwright --func", {"--func-name"}},
      {"argwright -i ", {"prog.awd", "sub/"}},
      {"argwright --input=", {"prog.awd", "sub/"}},
      {"argwright --output-dir ", {"sub/"}},
      {"argwright --output-dir=", {"sub/"}},
      {"argwright --func-name ", {}},
      {"argwright p", {}},
      {"argwright-doc --format ", {"bash", "fish", "man", "markdown", "zsh"}},
      {"argwright-doc -i ", {"prog.awd", "sub/"}},
  };
  const std::string contrib = source_dir + "/contrib/";
  expect_cases(cases, zsh_complete(contrib + "zsh", lines_of(cases), dir.path()).candidates, "zsh");
  awtest::write_file(dir.file("both.fish"), awtest::read_file(contrib + "fish/argwright.fish") +
                                                awtest::read_file(contrib + "fish/argwright-doc.fish"));
  expect_cases(cases, fish_complete(dir.file("both.fish"), lines_of(cases), dir.path()), "fish");
}

// A program whose name holds a blank: the #compdef line names one word, so the completion
// takes over no other command's.
TEST(DocCompletion, ZshRegistersForNoOtherCommand) {
  REQUIRE_PROGRAMS("zsh");
  Described d("package \"my ls\"\noption \"only-mine\" - \"x\" optional\n");
  fs::create_directory(d.dir().file("zsh"));
  const std::string script = d.output({"-f", "zsh"});
  EXPECT_EQ(script.substr(0, script.find('\n')), "#compdef my_ls");
  d.dir().write("zsh/_my_ls", script);
  EXPECT_EQ(zsh_complete(d.dir().file("zsh"), {"ls --only-m"}, d.dir().path()).candidates,
            std::vector<Candidates>{{}});
}

// ---- The Meson and Make recipes of the manual. ----

// A recipe in a scratch directory, beside the description and the program it builds.
void copy_recipe(const std::string &recipe, const awtest::TempDir &project) {
  // The recipe is built in a copy, so the source tree stays as it is. Every recipe shares one
  // description and one program, taken from the data of the consumer tests.
  fs::copy(source_dir + "/tests/data/doc/" + recipe, project.path(), fs::copy_options::recursive);
  for (const char *file : {"greet.awd", "main.c"})
    fs::copy(source_dir + "/tests/data/consumer/" + std::string(file), project.file(file));
}

// Gives the argument that env needs to set PATH. The directories of the two programs under test
// come first, so that they are found before any that are installed. An unset PATH counts as empty,
// since getenv then returns null.
std::string path_with_tools() {
  const char *path = std::getenv("PATH");
  return "PATH=" + fs::path(ARGWRIGHT_DOC_TOOL).parent_path().string() + ":" +
         fs::path(ARGWRIGHT_TOOL).parent_path().string() + ":" + (path ? path : "");
}

// Prints both streams of a command that fails, since build tools report errors on either. The
// assertion leaves only this function, so the test itself goes on with its next step.
void step(const std::vector<std::string> &argv, const std::string &cwd) {
  RunResult r = awtest::run(argv, "", cwd);
  ASSERT_EQ(r.status, 0) << argv[0] << ":\n" << r.out << r.err;
}

// The installed documents of greet: a clean man page and a bash completion that works.
void expect_installed(const awtest::TempDir &prefix, const std::string &bash_file) {
  // The place of the bash completion is a parameter because the recipes differ in it: Meson
  // installs greet.bash, Make installs greet. The other places are the same for both.
  for (const std::string &file : {std::string("bin/greet"), std::string("share/zsh/site-functions/_greet"),
                                  std::string("share/fish/vendor_completions.d/greet.fish"), bash_file})
    EXPECT_TRUE(awtest::file_exists(prefix.file(file))) << file;
  expect_lints_clean(prefix, "share/man/man1/greet.1");
  EXPECT_EQ(bash_complete(prefix.file(bash_file), "_greet", {"greet --na"}, false, prefix.path()),
            std::vector<Candidates>{{"--name"}});
}

TEST(DocBuildSystems, MesonCustomTargets) {
  REQUIRE_PROGRAMS("meson", "ninja", "groff", "mandoc", "bash");
  awtest::TempDir project, prefix;
  copy_recipe("meson", project);
  // Only the setup is given the changed PATH. The install step runs with the ordinary one, and
  // builds the targets before it copies them.
  step({"env", path_with_tools(), "meson", "setup", "build", "--prefix=" + prefix.path()}, project.path());
  step({"meson", "install", "-C", "build"}, project.path());
  expect_installed(prefix, "share/bash-completion/completions/greet.bash");
}

TEST(DocBuildSystems, MakeRules) {
  REQUIRE_PROGRAMS("make", "cc", "groff", "mandoc", "bash");
  awtest::TempDir project, prefix;
  copy_recipe("make", project);
  // Make is given the two programs as variables, so PATH plays no part here. With -j2 rules can
  // run at the same time, which gives a missing dependency between them a chance to show.
  step({"make", "-j2", std::string("ARGWRIGHT=") + ARGWRIGHT_TOOL,
        std::string("ARGWRIGHT_DOC=") + ARGWRIGHT_DOC_TOOL, "prefix=" + prefix.path(), "install"},
       project.path());
  expect_installed(prefix, "share/bash-completion/completions/greet");
  step({"make", "clean"}, project.path());
  // After "make clean" just the Makefile of the recipe and the two files copied in beside it may
  // be left, so each generated file has to be removed by the rule. A set is used because a
  // directory is listed in no fixed order.
  std::set<std::string> left;
  for (const auto &entry : fs::directory_iterator(project.path())) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"Makefile", "greet.awd", "main.c"}));
}

// The example programs install with their man pages and completions (the component examples).
TEST(DocExamples, InstallTheirManPagesAndCompletions) {
  if (!awtest::file_exists(std::string(ARGWRIGHT_BINARY_DIR) + "/examples"))
    GTEST_SKIP() << "built without the examples";
  REQUIRE_PROGRAMS("groff", "mandoc", "bash", "zsh", "fish");
  awtest::TempDir prefix;
  RunResult r = awtest::run({ARGWRIGHT_CMAKE_COMMAND, "--install", ARGWRIGHT_BINARY_DIR, "--component", "examples",
                             "--prefix", prefix.path()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  for (const char *name : {"basic", "archive", "config", "pkg"}) {
    SCOPED_TRACE(name);
    const std::string n = name;
    for (const std::string &file :
         {"bin/" + n, "share/bash-completion/completions/" + n, "share/zsh/site-functions/_" + n,
          "share/fish/vendor_completions.d/" + n + ".fish"})
      EXPECT_TRUE(awtest::file_exists(prefix.file(file))) << file;
    expect_lints_clean(prefix, "share/man/man1/" + n + ".1");
  }
  // The settings file of the config example is a *.conf.
  awtest::TempDir dir;
  dir.write("serve.conf", "");
  dir.write("notes.txt", "");
  const std::vector<std::string> lines = {"basic --lang ", "config --config "};
  const std::vector<Candidates> expected = {{"de", "en", "fr"}, {"serve.conf"}};
  for (const char *name : {"basic", "config"}) {
    SCOPED_TRACE(name);
    const size_t i = name[0] == 'b' ? 0 : 1;
    const std::vector<std::string> line = {lines[i]};
    EXPECT_EQ(bash_complete(prefix.file("share/bash-completion/completions/" + std::string(name)),
                            "_" + std::string(name), line, false, dir.path()),
              std::vector<Candidates>{expected[i]});
    EXPECT_EQ(fish_complete(prefix.file("share/fish/vendor_completions.d/" + std::string(name) + ".fish"), line,
                            dir.path()),
              std::vector<Candidates>{expected[i]});
  }
  EXPECT_EQ(zsh_complete(prefix.file("share/zsh/site-functions"), lines, dir.path()).candidates, expected);

  // Under the prefix /usr the zsh completions go where Debian's zsh looks for those of packages.
  awtest::TempDir destdir;
  r = awtest::run({"env", "DESTDIR=" + destdir.path(), ARGWRIGHT_CMAKE_COMMAND, "--install", ARGWRIGHT_BINARY_DIR,
                   "--component", "examples", "--prefix", "/usr"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(awtest::file_exists(destdir.file("usr/share/zsh/vendor-completions/_basic")));
  EXPECT_FALSE(awtest::file_exists(destdir.file("usr/share/zsh/site-functions")));
}

// A negatable flag in every document: both forms in the man page and the Markdown, and
// --no-NAME completed by every shell; either form may be given again, and so may an option
// whose last value wins. The switch makes every flag negatable, as argwright's does.
TEST(DocCompletion, NegatableFlagsCompleteBothForms) {
  REQUIRE_PROGRAMS("bash", "zsh", "fish");
  Described d(
      "package \"neg\"\noption \"verbose\" v \"talk\" flag off negatable\n"
      "option \"color\" - \"colour\" flag on\noption \"name\" n \"a name\" string optional lastwins\n"
      "option \"size\" s \"a size\" int optional\n");
  const std::string man = d.output({"-f", "man", "--negatable-flags"});
  EXPECT_NE(man.find("\\fB\\-v\\fR, \\fB\\-\\-verbose\\fR, \\fB\\-\\-no\\-verbose\\fR\n"), std::string::npos) << man;
  EXPECT_NE(man.find("\\fB\\-\\-color\\fR, \\fB\\-\\-no\\-color\\fR\n"), std::string::npos) << man;
  const std::string md = d.output({"-f", "markdown"});
  EXPECT_NE(md.find("- `-v`, `--verbose`, `--no-verbose`: talk"), std::string::npos) << md;
  EXPECT_NE(md.find("- `--color`: colour"), std::string::npos) << md;
  expect_every_shell(d, "neg",
                     {"neg --no", "neg --no-verbose --", "neg --verbose --v", "neg -n x --na", "neg -s 1 --s"},
                     {{"--no-verbose", "--no-color"},
                      {"--help", "--version", "--verbose", "--no-verbose", "--color", "--no-color", "--name",
                       "--size"},
                      {"--verbose", "--version"},
                      {"--name"},
                      {}},
                     {"--negatable-flags"});
}

// ---- Programs with commands. ----

const char kPkgAwd[] =
    "package \"pkg\"\nversion \"1.0\"\npurpose \"A small package tool\"\n"
    "option \"root\" r \"Root directory\" string typestr=\"DIR\" optional\n"
    "option \"verbose\" v \"Say more\" flag off\n"
    "defcommand \"install\" commanddesc=\"Install packages\" details=\"Fetches and unpacks each named package.\" "
    "typestr=\"PACKAGE\"\n"
    "option \"force\" f \"Overwrite files\" flag off\n"
    "option \"level\" l \"How hard to try\" string values=\"fast\",\"full\" default=\"fast\" optional\n"
    "defcommand \"remove\" commanddesc=\"Remove packages\" typestr=\"PACKAGE\"\n"
    "option \"purge\" p \"Remove settings too\" flag off\n"
    "defcommand \"list\" commanddesc=\"List installed packages\"\n";

// The parts of a rendered page in their order, blanks collapsed.
void expect_in_order(const std::string &text, const std::vector<std::string> &parts) {
  const std::string flat = collapse_blanks(text);
  size_t at = 0;
  for (const std::string &part : parts) {
    const size_t found = flat.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " after " << at << " in:\n" << flat;
    at = found + part.size();
  }
}

// The page lists each command under COMMANDS with its usage, texts and options (a command's
// section and hidden option too); --command-pages writes a page per command beside it,
// replacing what is there, in the directory of -o or else the current one; and every page
// lints clean.
TEST(DocCommands, ManPagesShowEachCommand) {
  REQUIRE_PROGRAMS("groff", "mandoc");
  Described d(std::string(kPkgAwd) +
              "defcommand \"tune\"\nsection \"Knobs\"\noption \"fast\" - \"go fast\" flag off\n"
              "option \"secret\" - \"not shown\" flag off hidden\n");
  fs::create_directories(d.dir().file("man"));
  d.dir().write("man/pkg-install.1", "old\n");
  d.dir().write("more", "[EXIT STATUS]\nZero.\n[COMMANDS]\nMore to come.\n");
  RunResult r = d.doc({"-f", "man", "--date=2026-01-31", "--sections=more", "--command-pages", "-o", "man/pkg.1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out + r.err, "");
  for (const char *page :
       {"man/pkg.1", "man/pkg-install.1", "man/pkg-remove.1", "man/pkg-list.1", "man/pkg-tune.1"})
    expect_lints_clean(d.dir(), page);
  expect_in_order(
      rendered(d.dir(), "man/pkg.1"),
      {"OPTIONS", "-r, --root=DIR Root directory", "-v, --verbose", "COMMANDS",
       "install [OPTIONS]... [PACKAGE]... Install packages Fetches and unpacks each named package.",
       "-h, --help Print help and exit", "-f, --force Overwrite files (default: off)",
       "-l, --level=STRING How hard to try (possible values: fast, full; default: fast)",
       "remove [OPTIONS]... [PACKAGE]... Remove packages", "-p, --purge", "list [OPTIONS]... List installed",
       "tune [OPTIONS]... -h, --help", "Knobs --fast go fast", "The help leaves these options out. --secret",
       "More to come. EXIT STATUS Zero. VERSION pkg 1.0",
       "SEE ALSO pkg-install(1), pkg-remove(1), pkg-list(1), pkg-tune(1)"});
  const std::string install = rendered(d.dir(), "man/pkg-install.1");
  expect_in_order(install, {"PKG-INSTALL(1)", "NAME pkg-install - Install packages",
                            "SYNOPSIS pkg install [OPTIONS]... [PACKAGE]...",
                            "DESCRIPTION Install packages Fetches and unpacks each named package.",
                            "OPTIONS -h, --help", "-f, --force", "-l, --level=STRING", "SEE ALSO pkg(1)"});
  EXPECT_EQ(collapse_blanks(install).find("--root"), std::string::npos);
  expect_in_order(rendered(d.dir(), "man/pkg-tune.1"),
                  {"NAME pkg-tune - the tune command of pkg", "SYNOPSIS pkg tune [OPTIONS]... OPTIONS", "Knobs",
                   "HIDDEN OPTIONS", "--secret", "SEE ALSO pkg(1)"});

  // Standard output: the command pages go to the current directory.
  r = d.doc({"-f", "man", "--date=2026-01-31", "--sections=more", "--command-pages"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, d.dir().read("man/pkg.1"));
  EXPECT_EQ(d.dir().read("pkg-install.1"), d.dir().read("man/pkg-install.1"));
  // Without the switch the main page names no page of a command; another format writes none.
  EXPECT_EQ(d.output({"-f", "man", "--date=2026-01-31"}).find("SEE ALSO"), std::string::npos);
  fs::remove(d.dir().file("pkg-install.1"));
  r = d.doc({"-f", "bash", "--command-pages", "-o", "pkg.bash"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "argwright-doc: warning: --command-pages writes man pages only: no page of a command written\n");
  EXPECT_FALSE(awtest::file_exists(d.dir().file("pkg-install.1")));
}

TEST(DocCommands, MarkdownHasAHeadingPerCommand) {
  REQUIRE_PROGRAMS("cmark");
  Described d(kPkgAwd);
  const std::string html = cmark_html(d.dir(), d.output({"-f", "markdown"}));
  const std::string commands = html.substr(html.find("<h2>Commands</h2>"));
  const std::vector<std::string> expected = {
      "<h2>Commands</h2>\n",
      "<h3>install</h3>\n",
      "<pre><code>Usage: pkg install [OPTIONS]... [PACKAGE]...\n",
      "</code></pre>\n",
      "<p>Install packages</p>\n",
      "<p>Fetches and unpacks each named package.</p>\n",
      "<h4>Options</h4>\n",
      "<ul>\n",
      "<li><code>-h</code>, <code>--help</code>: Print help and exit</li>\n",
      "<li><code>-f</code>, <code>--force</code>: Overwrite files (default: <code>off</code>)</li>\n",
      "<li><code>-l</code>, <code>--level=STRING</code>: How hard to try (possible values: <code>fast</code>, "
      "<code>full</code>; default: <code>fast</code>)</li>\n",
      "</ul>\n",
      "<h3>remove</h3>\n",
      "<pre><code>Usage: pkg remove [OPTIONS]... [PACKAGE]...\n",
      "</code></pre>\n",
      "<p>Remove packages</p>\n",
      "<h4>Options</h4>\n",
      "<ul>\n",
      "<li><code>-h</code>, <code>--help</code>: Print help and exit</li>\n",
      "<li><code>-p</code>, <code>--purge</code>: Remove settings too (default: <code>off</code>)</li>\n",
      "</ul>\n",
      "<h3>list</h3>\n",
      "<pre><code>Usage: pkg list [OPTIONS]...\n",
      "</code></pre>\n",
      "<p>List installed packages</p>\n",
      "<h4>Options</h4>\n",
      "<ul>\n",
      "<li><code>-h</code>, <code>--help</code>: Print help and exit</li>\n",
      "</ul>\n",
      "<h2>Version</h2>\n",
      "<p>pkg 1.0</p>\n",
  };
  EXPECT_EQ(awtest::lines(commands), expected);
}

// Before the command word the global options and the commands; after it that command's
// options, values and operands (files, when it has a type label), and none of the others.
TEST(DocCommands, CompletionsFollowTheCommandWord) {
  REQUIRE_PROGRAMS("bash", "zsh", "fish");
  Described d(kPkgAwd);
  fs::create_directories(d.dir().file("cache"));
  d.dir().write("a.pkg", "");
  const Candidates commands = {"install", "remove", "list"};
  const Candidates global = {"-h", "--help", "-V", "--version", "-r", "--root", "-v", "--verbose"};
  const std::vector<std::pair<std::string, Candidates>> cases = {
      {"pkg ", commands},
      {"pkg r", {"remove"}},
      {"pkg -", global},
      {"pkg --verbose --ver", {"--version"}},
      {"pkg --root c", {"cache/"}},
      {"pkg -v --root cache ", commands},
      {"pkg -r cache i", {"install"}},
      {"pkg -- i", {"install"}},
      {"pkg install -", {"-h", "--help", "-f", "--force", "-l", "--level"}},
      {"pkg install --level ", {"fast", "full"}},
      {"pkg install -f --f", {}},
      {"pkg install --r", {}},  // a global option has no place after the command word
      {"pkg install a", {"a.pkg"}},
      {"pkg -v install -f c", {"cache/"}},
      {"pkg remove --", {"--help", "--purge"}},
      {"pkg list a", {}},  // list takes no operands
      {"pkg instal -", {}},
  };
  std::vector<std::string> lines;
  std::vector<Candidates> expected;
  for (const auto &c : cases) {
    lines.push_back(c.first);
    expected.push_back(c.second);
  }
  expect_every_shell(d, "pkg", lines, expected);
  // --complete-arg names an option of a command as one of the program.
  expect_every_shell(d, "pkg", {"pkg install --level ", "pkg --root c"}, {{"a.pkg", "cache/", "zsh/"}, {"cache/"}},
                     {"--complete-arg=level=*.pkg"});
}

}  // namespace
