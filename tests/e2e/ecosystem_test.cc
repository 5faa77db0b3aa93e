// The tool among the things around it: the example programs, the man page and the manual
// against the tool's help, shell completion, the vim syntax, the CMake package (installed and
// as a source tree), the Meson, Make and Automake recipes of the manual, and the .deb.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "e2e.h"
#include "shells.h"

namespace {

namespace fs = std::filesystem;
using awtest::RunResult;

// Takes the tool's --help output as the reference: help_options parses it, and the man page,
// manual and Bash completion tests compare their own option lists with the result. The example
// tests build programs through GeneratedProgram and compare exit status and output. The project
// tests copy a consumer into a temporary directory, build it, change its description and build
// again, to see that the parser is regenerated. The package tests make a .deb under a file lock
// and inspect or install it. Many tests skip themselves when an outside program they need is not
// on the path.
const std::string source_dir = ARGWRIGHT_SOURCE_DIR;
const std::string consumer_dir = source_dir + "/tests/data/consumer";

// Splits PATH at the colons. An empty entry, which a shell reads as the current directory, is
// dropped, so "/usr/bin::/bin" gives two directories; an unset PATH gives none.
std::vector<std::string> path_dirs() {
  const char *path = std::getenv("PATH");
  std::istringstream in(path ? path : "");
  std::vector<std::string> dirs;
  for (std::string dir; std::getline(in, dir, ':');)
    if (!dir.empty()) dirs.push_back(dir);
  return dirs;
}

// Asks whether this process may execute the file, so one without execute permission does not
// count.
bool is_in(const std::string &dir, const std::string &program) {
  return access((dir + "/" + program).c_str(), X_OK) == 0;
}

using awtest::on_path;

std::string tool_dir() { return fs::path(ARGWRIGHT_TOOL).parent_path().string(); }

// PATH with the freshly built tool first, for build systems that look the tool up.
std::string path_with_tool() {
  const char *path = std::getenv("PATH");
  // The result is a whole NAME=value word because the callers hand it to env, which sets it for
  // that one command and leaves the test process alone.
  return "PATH=" + tool_dir() + ":" + (path ? path : "");
}

// PATH without the directories that hold a tool of that name.
std::string path_without_tool() {
  std::string kept;
  // The colon goes in front of each directory but the first one kept, since a leading colon would
  // add the current directory to the search.
  for (const std::string &dir : path_dirs())
    if (!is_in(dir, "argwright")) kept += (kept.empty() ? "" : ":") + dir;
  return "PATH=" + kept;
}

// Turns each run of spaces, tabs and newlines into one space and trims both ends, so that texts
// wrapped at different widths compare equal: "  a\n\t b " becomes "a b".
std::string collapse_blanks(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Drops the spaces at the end of each line and keeps the line breaks: "a  \nb " becomes "a\nb",
// and a last line without a newline stays without one.
std::string strip_trailing_blanks(const std::string &text) {
  std::string out;
  for (const std::string &line : awtest::lines(text)) {
    std::string l = line;
    // The newline is taken off first because the spaces to remove stand in front of it; it is put
    // back when the line is added to the result.
    bool nl = !l.empty() && l.back() == '\n';
    if (nl) l.pop_back();
    while (!l.empty() && l.back() == ' ') l.pop_back();
    out += l + (nl ? "\n" : "");
  }
  return out;
}

// ---- The tool's help, as the man page, the manual and the completion must follow it. ----

struct HelpOption {
  std::string head;         // "-f, --func-name=name", as the help line starts
  std::string long_name;    // "func-name"
  char letter = 0;          // 'f', or 0
  std::string description;  // the text after the head, without the default
  // Empty when the help names no default, and without the quotes that the help puts around it.
  std::string default_value;
};

// Works in two passes. The first collects option lines and their continuation lines, the second
// cuts the default off the description, which must wait because a default may stand on a
// continuation line.
std::vector<HelpOption> help_options() {
  RunResult help = awtest::run_tool({"--help"});
  EXPECT_EQ(help.status, 0);
  std::vector<HelpOption> options;
  for (const std::string &raw : awtest::lines(help.out)) {
    // The comparison counts as 1 or 0, so a newline is removed only where there is one.
    std::string line = raw.substr(0, raw.size() - (raw.back() == '\n'));
    // rfind from position 0 can match only at the start of the line, so it serves as a starts-with
    // test here and further down. An option with a letter is indented by two blanks, one without
    // by six, which lines up the long names.
    if (line.rfind("  -", 0) == 0 || line.rfind("      --", 0) == 0) {
      HelpOption o;
      size_t start = line.find('-');
      // Two blanks end the head, since a head such as "-f, --func-name=name" holds single blanks
      // only. Without such a gap the whole rest is the head and the description starts on the next
      // line.
      size_t gap = line.find("  ", start);
      o.head = line.substr(start, gap == std::string::npos ? std::string::npos : gap - start);
      o.description = gap == std::string::npos ? "" : line.substr(gap);
      // Counts on each head having a long name. The name ends at "=" or "[", so "--func-name=name"
      // gives "func-name"; with neither, the length is larger than what is left and substr takes
      // the rest.
      size_t name = o.head.find("--") + 2;
      o.long_name = o.head.substr(name, o.head.find_first_of("=[", name) - name);
      // The second character is a dash when the head starts with the long name, and the letter
      // otherwise.
      if (o.head[1] != '-') o.letter = o.head[1];
      options.push_back(o);
    } else if (!options.empty() && line.rfind(std::string(32, ' '), 0) == 0) {
      // A line indented by at least 32 blanks carries on the option above it. The indentation is
      // kept for now and collapsed in the second pass.
      options.back().description += " " + line;
    }
  }
  for (HelpOption &o : options) {
    o.description = collapse_blanks(o.description);
    size_t at = o.description.rfind(" (default=");
    // The text counts as a default only if its parenthesis closes the description; the same words
    // in the middle are left as part of the sentence.
    if (at != std::string::npos && o.description.back() == ')') {
      // " (default=" is 10 characters long, and the eleventh taken off is the closing parenthesis.
      // For "level (default=`6')", at is 5 and the size 19, so 3 characters from 15 on are taken,
      // and the quotes around the 6 go next.
      o.default_value = o.description.substr(at + 10, o.description.size() - at - 11);
      if (o.default_value.size() >= 2 && o.default_value.front() == '`' && o.default_value.back() == '\'')
        o.default_value = o.default_value.substr(1, o.default_value.size() - 2);
      // Done after the value was copied out; what remains is the bare text that the man page entry
      // has to begin with.
      o.description.erase(at);
    }
  }
  return options;
}

// ---- The example programs. ----

struct ExampleRun {
  std::vector<std::string> args;
  // The exit status expected, checked for each run whether or not it should fail.
  int status;
  std::string out;  // the whole standard output, or empty for none
  std::string err;  // a text that standard error must contain, or empty for none at all
};

// Builds the example with each C compiler found and does the runs in order in one directory, so a
// later run can read what an earlier one wrote. In files, the key is the name in that directory
// and the value the name in the example's; files_after gives names and the contents expected in
// the end.
void run_example(const std::string &name, const std::vector<ExampleRun> &runs,
                 const std::map<std::string, std::string> &files = {},
                 const std::map<std::string, std::string> &files_after = {}, const std::string &program = "") {
  const std::string dir = source_dir + "/examples/" + name + "/";
  // The description is the example's name, or the program's when it has one of its own.
  const std::string awd = dir + (awtest::file_exists(dir + name + ".awd") ? name : program) + ".awd";
  for (const std::string &cc : awtest::c_compilers()) {
    SCOPED_TRACE(name + " with " + cc);
    awtest::GeneratedProgram p;
    // A failed build leaves this function, so neither its runs nor the compilers after it are
    // tried.
    ASSERT_EQ(p.build(awtest::read_file(awd), {}, awtest::read_file(dir + "main.c"), cc), "");
    for (const auto &[file, from] : files) p.dir().write(file, awtest::read_file(dir + from));
    for (const ExampleRun &run : runs) {
      std::string shown;
      for (const std::string &a : run.args) shown += " " + a;
      SCOPED_TRACE("args:" + shown);
      RunResult r = p.run(run.args);
      EXPECT_EQ(r.status, run.status) << r.err;
      EXPECT_EQ(r.out, run.out);
      if (run.err.empty()) EXPECT_EQ(r.err, "");
      else EXPECT_NE(r.err.find(run.err), std::string::npos) << r.err;
    }
    // Compared once all runs are over, so a run that writes to one of these files again changes
    // what is seen here.
    for (const auto &[file, content] : files_after) EXPECT_EQ(p.dir().read(file), content) << file;
  }
}

// The "d" shows that the start of a listed value is enough. "two" and "it" are refused for
// different reasons, one being no number and the other no listed language, and each has its own
// message.
TEST(Examples, BasicGreetsAsTold) {
  run_example("basic", {
                           {{"--name=you", "--count=2", "--shout"}, 0, "HELLO, YOU!\nHELLO, YOU!\n", ""},
                           {{"-l", "fr"}, 0, "Bonjour, world!\n", ""},
                           {{"--lang=d"}, 0, "Hallo, world!\n", ""},
                           {{"--count=two"}, 1, "", "./prog: invalid numeric value: two"},
                           {{"-l", "it"}, 1, "", "invalid argument, \"it\", for option `--lang' (`-l')"},
                       });
}

// The refusals cover a missing mode, --level with the wrong mode and with none, two options of one
// group, and a missing --file. With -x the level is reported as a conflict, without any mode as a
// lack of --create.
TEST(Examples, ArchiveKeepsModesAndGroupsApart) {
  run_example("archive",
              {
                  {{"-c", "-f", "a.tar", "x", "y"}, 0, "create a.tar at level 6 from 2 file(s): x y\n", ""},
                  {{"-x", "-f", "a.tar", "-C", "out", "-v"}, 0, "extract a.tar into out\n(verbose)\n", ""},
                  {{"--list", "--sizes", "--file=a.tar"}, 0, "list a.tar with sizes\n", ""},
                  {{"-f", "a.tar"}, 1, "", "./prog: choose one of --create, --extract or --list"},
                  {{"-x", "-l", "3", "-f", "a"}, 1, "", "./prog: option --level conflicts with option --extract"},
                  {{"-l", "3", "-f", "a"}, 1, "", "./prog: '--create' ('-c') option required"},
                  {{"-t", "-q", "-v", "-f", "a"},
                   1,
                   "",
                   "./prog: 2 options of group verbosity were given. At most one is required."},
                  {{"-c"}, 1, "", "./prog: '--file' ('-f') option required"},
              });
}

TEST(Examples, ConfigLetsTheCommandLineWinAndSavesWhatItUses) {
  // The port and main.html come from the command line, the rest from serve.conf. The single value
  // of --port replaces the one in the file, while the repeatable --index puts its value in front
  // of the file's two.
  const std::string effective =
      "port 9000\nroot /srv/www\nlog info\nindex main.html\nindex index.html\nindex index.htm\n";
  // The second run writes this. The third one reads it and saves under another name, so saved.conf
  // still has this content when the files are compared, with its own "config" and "save" settings
  // included.
  const std::string saved =
      "config=\"serve.conf\"\nport=\"9000\"\nroot=\"/srv/www\"\nindex=\"main.html\"\nindex=\"index.html\"\n"
      "index=\"index.htm\"\nlog=\"info\" # info\nsave=\"saved.conf\"\n";
  run_example("config",
              {
                  {{}, 0, "port 8080\nroot .\nlog warn\n", ""},
                  {{"--config=serve.conf", "-p", "9000", "--index=main.html", "--save=saved.conf"}, 0, effective, ""},
                  // What was saved reads back to the same settings.
                  {{"--config=saved.conf", "--save=again.conf"}, 0, effective, ""},
                  {{"--config=missing.conf"}, 1, "", "serve: Error opening configuration file 'missing.conf'"},
                  {{"--log=loud"}, 1, "", "./prog: invalid argument, \"loud\", for option `--log' (`-l')"},
              },
              {{"serve.conf", "serve.conf"}}, {{"saved.conf", saved}});
}

// What stands before the command word is global and what follows belongs to the command: --root
// works in front of remove, but -r behind install is refused. Likewise --force is known to install
// and not to remove.
TEST(Examples, PkgtoolRunsTheCommandGiven) {
  // The "pkg" at the end names the description, which run_example falls back to when the directory
  // has no pkgtool.awd.
  run_example("pkgtool",
              {
                  {{"install", "--force", "tar", "gzip"}, 0, "checks: quick, overwriting\ninstall tar gzip\n", ""},
                  {{"-v", "--root=/mnt", "remove", "-p", "tar"}, 0, "(under /mnt)\nremove with their settings tar\n", ""},
                  {{"list", "-a"}, 0, "list the available packages\n", ""},
                  {{"install"}, 1, "", "./prog install: name the packages to install"},
                  {{"instal", "tar"}, 1, "", "./prog: unknown command 'instal'\n./prog: did you mean 'install'?\n"},
                  {{}, 1, "", "./prog: a command is required\nCommands:\n  install  install packages\n"},
                  {{"remove", "--force", "x"}, 1, "", "./prog remove: '--force' is an option of the command 'install'"},
                  {{"install", "-r", "/", "x"}, 1, "", "./prog install: '-r' is a global option: give it before the command"},
                  {{"install", "--level=fast", "x"}, 1, "", "./prog install: invalid argument, \"fast\", for option `--level'"},
              },
              {}, {}, "pkg");
}

// ---- The man page. ----

// The text of a roff line as the reader sees it, for the few requests the page uses.
std::string roff_text(std::string line) {
  // The search goes on behind the replacement, so text just put in is not matched again and the
  // loop ends even if the new text holds the pattern.
  auto replace_all = [&](const std::string &from, const std::string &to) {
    for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
      line.replace(at, from.size(), to);
  };
  bool alternating = false;
  if (!line.empty() && line[0] == '.') {
    size_t blank = line.find(' ');
    std::string request = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
    // Other requests add no text for the reader, so ".br" or ".PP" gives an empty string. The test
    // is case-sensitive, which keeps ".br" apart from the font request ".BR".
    if (request != "B" && request != "I" && request != "BR" && request != "IR" && request != "RB" &&
        request != "BI" && request != "IB" && request != "RI")
      return "";
    // Of the requests let through above, those of two letters are the ones that switch fonts
    // between arguments.
    alternating = request.size() == 2;
    line = blank == std::string::npos ? "" : line.substr(blank + 1);
  }
  for (const char *font : {"\\fB", "\\fI", "\\fR", "\\fP"}) replace_all(font, "");
  // Done before \e becomes a backslash. The other way round, \e- would first turn into \- and then
  // lose its backslash, though the reader sees both characters.
  replace_all("\\-", "-");
  replace_all("\\(dq", "\"");
  replace_all("\\e", "\\");
  replace_all("\\&", "");
  replace_all("\\%", "");
  if (alternating) {
    // Alternating fonts join their arguments without blanks; quotes group.
    std::string joined;
    // Blanks between arguments are dropped and those inside quotes kept: after the escapes are
    // gone, -f ", " --func-name becomes "-f, --func-name", the same form as the head in the help.
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      else if (c != ' ' || quoted) joined += c;
    }
    return joined;
  }
  // With a single font the blanks stay as they are and only the quotes go.
  std::string unquoted;
  for (char c : line)
    if (c != '"') unquoted += c;
  return unquoted;
}

// The entries of the page's tagged paragraphs, from head to body.
std::map<std::string, std::string> man_entries() {
  std::map<std::string, std::string> entries;
  std::vector<std::string> page = awtest::lines(awtest::read_file(source_dir + "/docs/argwright.1"));
  for (size_t i = 0; i < page.size(); ++i) {
    // Only a bare .TP starts an entry, and it needs a line after it to be the head.
    if (page[i] != ".TP\n" || i + 1 >= page.size()) continue;
    std::string head = roff_text(page[i + 1].substr(0, page[i + 1].size() - 1));
    std::string body;
    size_t j = i + 2;
    for (; j < page.size(); ++j) {
      const std::string &l = page[j];
      // A new tagged paragraph, a heading or a plain paragraph ends the body; other requests are
      // passed through roff_text, which keeps the text of the font ones.
      if (l.rfind(".TP", 0) == 0 || l.rfind(".SS", 0) == 0 || l.rfind(".SH", 0) == 0 || l.rfind(".PP", 0) == 0) break;
      body += " " + roff_text(l.substr(0, l.size() - 1));
    }
    // The body is put on one line so that it can be compared with the collapsed description of the
    // help. If a head came twice, the later body would replace the earlier one.
    entries[head] = collapse_blanks(body);
    // The loop's own step then lands on the line that ended this entry, which may be the .TP of
    // the next.
    i = j - 1;
  }
  return entries;
}

// Compares in both directions: each option of the help needs an entry, and each entry that starts
// with a dash needs an option.
TEST(ManPage, DescribesExactlyTheOptionsOfTheHelp) {
  std::map<std::string, std::string> entries = man_entries();
  std::vector<HelpOption> options = help_options();
  // Guards against a help text that is parsed only in part, as the loop below would not notice
  // options that are absent from the list. The number has to change whenever the tool gains or
  // loses an option.
  ASSERT_EQ(options.size(), 40u);
  std::set<std::string> heads;
  for (const HelpOption &o : options) {
    SCOPED_TRACE(o.head);
    heads.insert(o.head);
    auto entry = entries.find(o.head);
    ASSERT_NE(entry, entries.end()) << "no entry in docs/argwright.1";
    // The entry must begin with the help's description word for word and may go on with more
    // detail.
    EXPECT_EQ(entry->second.rfind(o.description, 0), 0u) << entry->second;
    if (!o.default_value.empty()) {
      // The page writes the default with a colon and no quotes, so a help text ending in
      // (default=`6') has to appear as (default: 6).
      EXPECT_NE(entry->second.find("(default: " + o.default_value + ")"), std::string::npos) << entry->second;
    }
  }
  // Tagged paragraphs whose head has no dash describe something other than options and are passed
  // over.
  for (const auto &[head, body] : entries)
    if (head.rfind("-", 0) == 0) {
      EXPECT_TRUE(heads.count(head)) << head << " is no option of the tool";
    }
}

TEST(ManPage, FormatsWithoutWarnings) {
  if (!on_path("groff")) GTEST_SKIP() << "groff is not installed";
  // -ww turns on all warnings and -z suppresses the formatted page, so what matters here is the
  // standard error stream.
  RunResult r = awtest::run({"groff", "-man", "-Tutf8", "-ww", "-z", source_dir + "/docs/argwright.1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

// Identifiers are not hyphenated at any width, and escapes print as the description writes them.
TEST(ManPage, RendersIdentifiersAndEscapesAsWritten) {
  if (!on_path("groff")) GTEST_SKIP() << "groff is not installed";
  // Each width breaks the lines at other places, so a word that may be hyphenated is likely to be
  // split at one of them.
  for (int width : {60, 64, 68, 72, 76, 80}) {
    SCOPED_TRACE(width);
    // The options behind -P go to the terminal driver and keep colour codes and overstriking out,
    // leaving plain text that can be searched. The LL register sets the line length in characters.
    RunResult r = awtest::run({"groff", "-man", "-Tutf8", "-P-cbou", "-rLL=" + std::to_string(width) + "n",
                               source_dir + "/docs/argwright.1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Line breaks become blanks, so a phrase wrapped between two words is still found, while one
    // with a hyphen put into a word is not.
    const std::string text = collapse_blanks(r.out);
    for (const char *piece : {"the parser function is cmdline_parser.", "(default: cmdline_parser)",
                              "(default: argwright_args_info)", "where \\n is a line break"})
      EXPECT_NE(text.find(piece), std::string::npos) << piece;
  }
}

// ---- The manual. ----

struct ManualBlock {
  std::string check;  // "awd", "help", "awd-error" or "messages"
  std::string text;
  // Line number of the marker, counted from 1, for naming the block in a failure.
  int line;
};

// The blocks that the manual marks with "@c check: ...": a verbatim block or an included file.
std::vector<ManualBlock> checked_blocks(const std::vector<std::string> &manual) {
  std::vector<ManualBlock> blocks;
  for (size_t i = 0; i + 1 < manual.size(); ++i) {
    // The marker is 10 characters long including its blank, and what follows it on the line is the
    // kind of check.
    if (manual[i].rfind("@c check: ", 0) != 0) continue;
    ManualBlock b{collapse_blanks(manual[i].substr(10)), "", static_cast<int>(i + 1)};
    const std::string &next = manual[i + 1];
    // "@verbatiminclude " is 17 characters long. The path after it is taken from the source root,
    // the same directory that the makeinfo test passes with -I.
    if (next.rfind("@verbatiminclude ", 0) == 0) {
      b.text = awtest::read_file(source_dir + "/" + collapse_blanks(next.substr(17)));
    } else {
      // The block must start right below its marker. Index i + 1 is that line, which makes i + 2
      // its number when counted from 1.
      EXPECT_EQ(next, "@verbatim\n") << "line " << i + 2;
      // Here i + 2 is an index, that of the first line inside the block; the lines keep their
      // newlines, so the text is rebuilt unchanged.
      for (size_t j = i + 2; j < manual.size() && manual[j] != "@end verbatim\n"; ++j) b.text += manual[j];
    }
    blocks.push_back(b);
  }
  return blocks;
}

TEST(Manual, DocumentsEveryOptionOfTheTool) {
  std::vector<std::string> manual = awtest::lines(awtest::read_file(source_dir + "/docs/argwright.texi"));
  std::set<std::string> items;  // "--name" and "-x" of the option tables of the invoking chapter
  bool in_options = false;
  for (const std::string &line : manual) {
    // Each node line sets the flag anew, so items of any chapter other than these two are left
    // out.
    if (line.rfind("@node ", 0) == 0)
      in_options = line == "@node Main options\n" || line == "@node Additional options\n";
    // The length of "@item " or "@itemx ", which is where the option itself begins; 0 stands for a
    // line that is neither.
    size_t start = line.rfind("@item -", 0) == 0 ? 6 : line.rfind("@itemx -", 0) == 0 ? 7 : 0;
    // The search for the end begins past the first two characters, that is the two dashes or the
    // dash and letter. "@item --func-name=@var{name}" thus gives "--func-name", and an option
    // alone on its line ends at the newline.
    if (in_options && start) items.insert(line.substr(start, line.find_first_of("=[ @\n", start + 2) - start));
  }
  std::set<std::string> names;
  for (const HelpOption &o : help_options()) {
    names.insert("--" + o.long_name);
    EXPECT_TRUE(items.count("--" + o.long_name)) << o.long_name << " is not in the manual";
    if (o.letter) {
      names.insert(std::string("-") + o.letter);
      EXPECT_TRUE(items.count(std::string("-") + o.letter)) << o.letter << " is not in the manual";
    }
  }
  // The other direction: an option that was removed or renamed in the tool must leave the manual
  // too.
  for (const std::string &item : items) EXPECT_TRUE(names.count(item)) << item << " is no option of the tool";
}

// Goes through the blocks in the order of the manual, so their order has a meaning: a help block
// belongs to the last accepted description before it, and a messages block to the last refused
// one.
TEST(Manual, DescriptionsAreAcceptedAndShowTheHelpPrinted) {
  std::vector<ManualBlock> blocks =
      checked_blocks(awtest::lines(awtest::read_file(source_dir + "/docs/argwright.texi")));
  // Without a lower bound the test would pass on a manual whose markers can no longer be found.
  ASSERT_GE(blocks.size(), 6u);
  awtest::TempDir dir;
  std::string description;  // the last description that the tool accepted
  std::string messages;  // of the last description that the tool refused
  for (const ManualBlock &b : blocks) {
    SCOPED_TRACE("argwright.texi:" + std::to_string(b.line));
    if (b.check == "awd" || b.check == "awd-error") {
      dir.write("prog.awd", b.text);
      RunResult r = awtest::run_tool({"-i", "prog.awd"}, "", dir.path());
      if (b.check == "awd") {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(awtest::file_exists(dir.file("cmdline.c")));
        description = b.text;
      } else {
        EXPECT_EQ(r.status, 1);
        messages = r.err;
      }
    } else if (b.check == "messages") {
      EXPECT_EQ(awtest::lines(messages), awtest::lines(b.text));
    } else {
      // Any other kind ends the test here, so a misspelt marker is reported instead of being
      // skipped.
      ASSERT_EQ(b.check, "help");
      ASSERT_NE(description, "") << "a help block without a description before it";
      // Written again because a refused description may have taken its place in prog.awd since it
      // was accepted.
      dir.write("prog.awd", description);
      RunResult r = awtest::run_tool({"-i", "prog.awd", "--show-help"}, "", dir.path());
      EXPECT_EQ(r.status, 0) << r.err;
      // Trailing spaces are removed from the tool's output and not from the manual, so the manual
      // has to be written without them.
      EXPECT_EQ(awtest::lines(strip_trailing_blanks(r.out)), awtest::lines(b.text));
    }
  }
}

TEST(Manual, BuildsWithoutWarnings) {
  if (!on_path("makeinfo")) GTEST_SKIP() << "makeinfo is not installed";
  awtest::TempDir dir;
  for (const char *format : {"--info", "--html"}) {
    // --no-split makes one output of the manual, and -I lets its included files be found from the
    // source root.
    RunResult r = awtest::run({"makeinfo", format, "--no-split", "-I", source_dir, "-o", dir.file("out"),
                               source_dir + "/docs/argwright.texi"});
    EXPECT_EQ(r.status, 0) << format;
    EXPECT_EQ(r.err, "") << format;
  }
}

// ---- Bash completion and the vim syntax. ----

// The replies of the completion for the words of a command line, the last one being completed,
// sorted, and a last line "(no space)" when a reply is not to be followed by a blank.
std::string complete(const std::vector<std::string> &words, const std::string &cwd) {
  // The compopt builtin fails when no completion is in progress, so a function of that name takes
  // its place and records the nospace request. Each word is put in single quotes and so must not
  // contain one itself.
  std::string script = "compopt() { [[ $1 == -o && $2 == nospace ]] && nospace=1; return 0; }; source '" +
                       source_dir + "/contrib/bash-completion/argwright' && COMP_WORDS=(";
  for (const std::string &w : words) script += " '" + w + "'";
  // COMP_CWORD counts from 0, so it points at the last word. When there are no replies, printf
  // still prints one empty line, which is why a case without any expects "\n".
  script += " ); COMP_CWORD=" + std::to_string(words.size() - 1) +
            "; _argwright; printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort; [[ -z $nospace ]] || echo '(no space)'";
  // The two options keep the startup files of the user who runs the tests from changing the
  // result.
  RunResult r = awtest::run({"bash", "--norc", "--noprofile", "-c", script}, "", cwd);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return r.out;
}

TEST(BashCompletion, CompletesTheOptionsOfTheHelpAndTheirValues) {
  if (!on_path("bash")) GTEST_SKIP() << "bash is not installed";
  std::set<std::string> expected;
  // The newline is added because the lines that the replies are split into keep theirs.
  for (const HelpOption &o : help_options()) expected.insert("--" + o.long_name + "\n");
  const std::string options = complete({"argwright", "--"}, "");
  std::vector<std::string> all = awtest::lines(options);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), expected);
  // The tool takes no bare word: an empty one gets the options, a begun one nothing.
  EXPECT_EQ(complete({"argwright", ""}, ""), options);

  awtest::TempDir dir;
  // The files can be empty since completion looks at names only. notes.txt is there to be left
  // out: -i offers descriptions and directories.
  dir.write("prog.awd", "");
  dir.write("notes.txt", "");
  fs::create_directory(dir.file("sub"));
  // The replies are in the form that complete returns: sorted, one to a line, with the mark for no
  // following blank at the end.
  struct Case {
    std::vector<std::string> words;
    std::string replies;
  } cases[] = {
      {{"argwright", "--func"}, "--func-name\n"},
      {{"argwright", "--show-d"}, "--show-detailed-help\n"},
      {{"argwright", "-i", ""}, "prog.awd\nsub/\n"},
      {{"argwright", "-i", "p"}, "prog.awd\n"},  // a file ends the word
      {{"argwright", "-i", "s"}, "sub/\n(no space)\n"},
      {{"argwright", "--input", "=", "p"}, "prog.awd\n"},  // bash splits at '='
      {{"argwright", "--input", "="}, "prog.awd\nsub/\n"},
      {{"argwright", "--input=p"}, "--input=prog.awd\n"},  // '=' not a word break
      {{"argwright", "--input=s"}, "--input=sub/\n(no space)\n"},
      {{"argwright", "--output-dir", "=", ""}, "sub/\n(no space)\n"},
      {{"argwright", "--func-name", ""}, "\n"},
      {{"argwright", "p"}, "\n"},
      {{"argwright", "-i", "prog.awd", "p"}, "\n"},
  };
  for (const Case &c : cases) {
    std::string shown;
    for (const std::string &w : c.words) shown += " [" + w + "]";
    EXPECT_EQ(complete(c.words, dir.path()), c.replies) << shown;
  }
}

TEST(VimSyntax, HighlightsTheWordsOfADescription) {
  if (!on_path("vim")) GTEST_SKIP() << "vim is not installed";
  awtest::TempDir dir;
  // The third line puts each part of an option on one line, so that a column alone tells which
  // word is probed: column 16 is the letter c after "count".
  dir.write("prog.awd",
            "# a comment\n"
            "package \"prog\"\n"
            "option \"count\" c \"how many\" int default=\"1\" optional multiple(1-3)\n");
  // Line, column, expected highlight group.
  const std::vector<std::tuple<int, int, std::string>> probes = {
      {1, 3, "awdComment"},   {2, 1, "awdStatement"}, {2, 10, "awdString"}, {3, 1, "awdOption"},
      {3, 16, "awdLetter"},   {3, 29, "awdType"},     {3, 33, "awdProperty"}, {3, 45, "awdAttribute"},
      {3, 62, "awdRange"},
  };
  // The repository's directory goes in front of the runtime path, so its files are found before
  // any installed copy. File type detection must be on before the file is opened, as the type is
  // what selects the syntax.
  std::string script = "set nocompatible\nlet &rtp = '" + source_dir + "/contrib/vim,' . &rtp\n" +
                       "filetype on\nsyntax on\nedit " + dir.file("prog.awd") + "\nlet out = [&filetype]\n";
  // Each probe appends the name of the group at its place. The list began with the file type, so
  // the output has that on its first line and then one line for each probe in order.
  for (const auto &[line, col, group] : probes)
    script += "call add(out, synIDattr(synID(" + std::to_string(line) + ", " + std::to_string(col) +
              ", 1), 'name'))\n";
  script += "call writefile(out, '" + dir.file("out") + "')\nqa!\n";
  dir.write("probe.vim", script);
  // Runs without a screen in silent Ex mode; -u NONE and -i NONE keep the user's vimrc and viminfo
  // out.
  RunResult r = awtest::run({"vim", "-Es", "-u", "NONE", "-N", "-i", "NONE", "-S", dir.file("probe.vim")});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  std::string expected = "awd\n";
  for (const auto &[line, col, group] : probes) expected += group + "\n";
  EXPECT_EQ(dir.read("out"), expected);
}

// ---- Projects that use the tool. ----

// A copy of one consumer project with the shared description and programs beside it.
void copy_consumer(const std::string &project, const awtest::TempDir &dir) {
  // Copying a directory onto one that exists puts its contents there, so the project's build files
  // land at the top of the temporary directory.
  fs::copy(consumer_dir + "/" + project, dir.path(), fs::copy_options::recursive);
  for (const char *file : {"greet.awd", "main.c", "main_named.c"}) fs::copy(consumer_dir + "/" + file, dir.file(file));
}

// Adds an option in front of the others, so that a program compiled against the old header
// would read its fields at the wrong places.
void change_description(const awtest::TempDir &dir) {
  std::string awd = dir.read("greet.awd");
  // The new line goes in front of the first "option" in the text; if the word is nowhere, insert
  // throws.
  awd.insert(awd.find("option"), "option \"first\" - \"added later\" string optional\n");
  dir.write("greet.awd", awd);
  // A build system that compares times must see the description as newer than its outputs.
  struct stat st;
  ASSERT_EQ(stat(dir.file("greet.awd").c_str(), &st), 0);
  // Both the access and the modification time are set, in whole seconds. Two are added because the
  // fraction is lost: 100.9 becomes 102.0, still more than a second later, enough for tools that
  // compare whole seconds.
  struct timespec later[2] = {{st.st_mtim.tv_sec + 2, 0}, {st.st_mtim.tv_sec + 2, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.file("greet.awd").c_str(), later, 0), 0);
}

// Runs the greet program built by a project, before and after its description changed.
void expect_greets(const std::string &program) {
  RunResult r = awtest::run({program, "--name=you", "-c", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Hello, you!\nHello, you!\n");
}
// The greeting shows that the program was compiled again with the new header, as the added option
// moved the fields. The new option in its help shows that the parser itself was generated again.
void expect_regenerated(const std::string &program) {
  expect_greets(program);
  RunResult help = awtest::run({program, "--help"});
  EXPECT_NE(help.out.find("--first=STRING"), std::string::npos) << help.out;
}

// A failure is recorded with the command's output but does not stop the caller, which gets the
// result and goes on.
RunResult build_step(const std::vector<std::string> &argv, const std::string &cwd) {
  RunResult r = awtest::run(argv, "", cwd);
  EXPECT_EQ(r.status, 0) << argv[0] << " " << (argv.size() > 1 ? argv[1] : "") << ":\n" << r.out << r.err;
  return r;
}

// The source directory is given as ".", so the command has to be run in the project's directory.
// The build directory is relative to it as well.
std::vector<std::string> cmake_configure(const std::string &build, const std::vector<std::string> &extra) {
  std::vector<std::string> argv{ARGWRIGHT_CMAKE_COMMAND, "-S", ".", "-B", build, "-G", ARGWRIGHT_CMAKE_GENERATOR,
                                "-DCMAKE_BUILD_TYPE=Debug"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

// What argwright_docs(greet greet.awd MAN COMPLETIONS INSTALL) gives a project: installed
// where man and the shells look, a man page that lints clean, and completions that bash, zsh
// and fish offer.
void expect_documents(const awtest::TempDir &project, const std::string &build) {
  // A prefix of its own, so that the completions found below can only come from this install.
  awtest::TempDir prefix;
  build_step({ARGWRIGHT_CMAKE_COMMAND, "--install", build, "--prefix", prefix.path()}, project.path());
  const std::string bash = prefix.file("share/bash-completion/completions/greet");
  const std::string zsh_dir = prefix.file("share/zsh/site-functions");
  const std::string fish = prefix.file("share/fish/vendor_completions.d/greet.fish");
  const std::string man = prefix.file("share/man/man1/greet.1");
  // A missing file leaves this function at once, before the checks that would read it.
  for (const std::string &file : {bash, zsh_dir + "/_greet", fish, man, prefix.file("bin/greet")})
    ASSERT_TRUE(awtest::file_exists(file)) << file;
  if (on_path("groff")) {
    RunResult groff = awtest::run({"groff", "-ww", "-z", "-man", man});
    EXPECT_EQ(groff.status, 0);
    EXPECT_EQ(groff.err, "");
  }
  if (on_path("mandoc")) {
    // The style level makes mandoc's exit status report even its mildest kind of finding, so 0
    // means that there was none.
    RunResult mandoc = awtest::run({"mandoc", "-Tlint", "-W", "style", man});
    EXPECT_EQ(mandoc.status, 0) << mandoc.out << mandoc.err;
  }
  // The first line stops in the middle of an option and has one match. The second stands where the
  // value of -c is due, where nothing is to be offered.
  const std::vector<std::string> lines = {"greet --na", "greet -c "};
  const std::vector<awtest::Candidates> expected = {{"--name"}, {}};
  // Each shell is asked only if it is installed, and all of them must give the same candidates.
  if (on_path("bash")) {
    EXPECT_EQ(awtest::bash_complete(bash, "_greet", lines, false, prefix.path()), expected);
  }
  if (on_path("zsh")) {
    EXPECT_EQ(awtest::zsh_complete(zsh_dir, lines, prefix.path()).candidates, expected);
  }
  if (on_path("fish")) {
    EXPECT_EQ(awtest::fish_complete(fish, lines, prefix.path()), expected);
  }
}

TEST(CMakePackage, InstalledPackageGeneratesAndRegeneratesParsers) {
  if (!ARGWRIGHT_INSTALL_RULES) GTEST_SKIP() << "configured without install rules";
  // One directory takes the installed tool, the other the project that uses it, so the project has
  // to find the package through its prefix.
  awtest::TempDir prefix, project;
  build_step({ARGWRIGHT_CMAKE_COMMAND, "--install", ARGWRIGHT_BINARY_DIR, "--prefix", prefix.path()}, "");
  for (const char *file : {"bin/argwright", "share/man/man1/argwright.1.gz", "lib/cmake/argwright/argwright-config.cmake",
                           "lib/cmake/argwright/ArgwrightGenerate.cmake",
                           "share/bash-completion/completions/argwright", "share/vim/vimfiles/syntax/awd.vim",
                           "share/vim/vimfiles/ftdetect/awd.vim", "share/doc/argwright/copyright",
                           "share/doc/argwright/changelog.gz", "bin/argwright-doc", "share/man/man1/argwright-doc.1.gz",
                           "share/bash-completion/completions/argwright-doc", "share/zsh/site-functions/_argwright",
                           "share/zsh/site-functions/_argwright-doc", "share/fish/vendor_completions.d/argwright.fish",
                           "share/fish/vendor_completions.d/argwright-doc.fish"})
    EXPECT_TRUE(awtest::file_exists(prefix.file(file))) << file;
  // The info manual is expected only if this build made one.
  if (awtest::file_exists(std::string(ARGWRIGHT_BINARY_DIR) + "/docs/argwright.info")) {
    EXPECT_TRUE(awtest::file_exists(prefix.file("share/info/argwright.info.gz")));
  }
  // Installed without a symbol table (and so without debug information either).
  EXPECT_EQ(awtest::read_file(prefix.file("bin/argwright")).find(".symtab"), std::string::npos);
  // An ELF file stores its section names as plain text, so searching the bytes is enough to tell
  // whether the table is there.
  EXPECT_EQ(awtest::read_file(prefix.file("bin/argwright-doc")).find(".symtab"), std::string::npos);
  // The package's own file is left to the package.
  EXPECT_FALSE(awtest::file_exists(prefix.file("share/lintian")));

  copy_consumer("cmake", project);
  // The prefix path makes CMake look for the package in the fresh install first.
  build_step(cmake_configure("build", {"-DCMAKE_PREFIX_PATH=" + prefix.path()}), project.path());
  build_step({ARGWRIGHT_CMAKE_COMMAND, "--build", "build", "--parallel", "2"}, project.path());
  expect_greets(project.file("build/greet"));
  // Both options are passed as one single argument, and the program still greets twice, which
  // shows that it splits a command line given as a string.
  RunResult named = awtest::run({project.file("build/greet_named"), "--name=me --count=2"});
  EXPECT_EQ(named.out, "Hi, me!\nHi, me!\n") << named.err;
  EXPECT_TRUE(awtest::file_exists(project.file("build/argwright_generated/greet_named/greet_cmdline.hh")));

  expect_documents(project, "build");

  change_description(project);
  // Only the build is repeated, without configuring again, so the change has to be noticed through
  // the dependency on the description.
  build_step({ARGWRIGHT_CMAKE_COMMAND, "--build", "build", "--parallel", "2"}, project.path());
  expect_regenerated(project.file("build/greet"));
  // The page writes its dashes as \-, so the new option is searched for in that form. It shows
  // that the documents are regenerated along with the parser.
  EXPECT_NE(project.read("build/argwright_docs/greet/greet.1").find("\\-\\-first"), std::string::npos);

  // A description whose args statement renames the files is named, not left to the compiler.
  project.write("greet.awd", project.read("greet.awd") + "args \"--file-name=other\"\n");
  // Run directly and not through build_step, which would report the failure that is wanted here.
  RunResult r = awtest::run({ARGWRIGHT_CMAKE_COMMAND, "--build", "build", "--target", "greet"}, "", project.path());
  EXPECT_NE(r.status, 0);
  EXPECT_NE((r.out + r.err).find("argwright did not write"), std::string::npos) << r.out << r.err;
}

TEST(CMakePackage, SourceTreeAddedAsSubdirectory) {
  awtest::TempDir project;
  copy_consumer("cmake", project);
  // The project is given the source tree in place of an installed package, so the tool is built
  // within the project's own build.
  build_step(cmake_configure("build", {"-DARGWRIGHT_TREE=" + source_dir}), project.path());
  // Only the tool and the program: the tests and examples of the tree are off in a subproject.
  build_step({ARGWRIGHT_CMAKE_COMMAND, "--build", "build", "--target", "greet", "greet_docs", "--parallel", "2"},
             project.path());
  expect_greets(project.file("build/greet"));
  expect_documents(project, "build");
  EXPECT_FALSE(awtest::file_exists(project.file("build/argwright/tests")));
}

TEST(OtherBuildSystems, MesonCustomTarget) {
  if (!on_path("meson") || !on_path("ninja")) GTEST_SKIP() << "meson is not installed";
  awtest::TempDir project;
  copy_consumer("meson", project);
  // Only the setup step gets the path with the tool. The later steps run without it and rely on
  // the place that setup found.
  build_step({"env", path_with_tool(), "meson", "setup", "build"}, project.path());
  build_step({"meson", "compile", "-C", "build"}, project.path());
  expect_greets(project.file("build/greet"));
  change_description(project);
  build_step({"meson", "compile", "-C", "build"}, project.path());
  expect_regenerated(project.file("build/greet"));
}

TEST(OtherBuildSystems, MakeRule) {
  if (!on_path("make") || !on_path("cc")) GTEST_SKIP() << "make is not installed";
  awtest::TempDir project;
  copy_consumer("make", project);
  // A variable given on make's command line overrides the one in the Makefile. It is not
  // remembered, so the second build passes it again.
  const std::string tool = std::string("ARGWRIGHT=") + ARGWRIGHT_TOOL;
  build_step({"make", "-j2", tool}, project.path());
  expect_greets(project.file("greet"));
  change_description(project);
  build_step({"make", "-j2", tool}, project.path());
  expect_regenerated(project.file("greet"));
  // What the build wrote beside the sources, the generated files too, goes with clean.
  build_step({"make", "clean"}, project.path());
  // Compared as a whole set, so a generated file left behind fails the test, and so does a source
  // that clean took away.
  std::set<std::string> left;
  for (const auto &entry : fs::directory_iterator(project.path())) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"Makefile", "greet.awd", "main.c", "main_named.c"}));
}

TEST(OtherBuildSystems, AutomakeRule) {
  if (!on_path("autoreconf") || !on_path("automake") || !on_path("make"))
    GTEST_SKIP() << "autoconf and automake are not installed";
  awtest::TempDir project;
  copy_consumer("automake", project);
  // Creates the configure script that the steps below run.
  build_step({"autoreconf", "-i"}, project.path());
  // Without the tool configure stops, instead of leaving an empty ARGWRIGHT to make.
  fs::create_directory(project.file("no-tool"));
  // Has a directory of its own, so that what a stopped configure leaves cannot reach the real
  // build. A failure is wanted, so build_step is not used.
  RunResult missing = awtest::run({"env", path_without_tool(), "../configure"}, "", project.file("no-tool"));
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.err.find("error: argwright not found"), std::string::npos) << missing.out << missing.err;
  fs::create_directory(project.file("build"));
  // configure keeps the path of the tool in the files it writes, so the make steps below do not
  // name it.
  build_step({"../configure", std::string("ARGWRIGHT=") + ARGWRIGHT_TOOL}, project.file("build"));
  build_step({"make", "-j2"}, project.file("build"));
  expect_greets(project.file("build/greet"));
  change_description(project);
  build_step({"make", "-j2"}, project.file("build"));
  expect_regenerated(project.file("build/greet"));
}

// ---- The licence and the Debian package. ----

TEST(Package, LicenceIsTheOneTheToolNames) {
  RunResult version = awtest::run_tool({"--version"});
  std::vector<std::string> notice = awtest::lines(version.out);
  // The lines are read by index below, so the test stops here if there are fewer than three.
  ASSERT_GE(notice.size(), 3u) << version.out;
  EXPECT_NE(notice[2].find(" the MIT licence."), std::string::npos) << notice[2];
  std::vector<std::string> licence = awtest::lines(awtest::read_file(source_dir + "/LICENSE"));
  ASSERT_GE(licence.size(), 3u);
  EXPECT_EQ(licence[0], "MIT License\n");
  EXPECT_EQ(licence[2], notice[1]);  // "Copyright (C) <years> the argwright developers."
}

// Makes the .deb of this build in the directory out and returns its path.
std::string make_deb(const awtest::TempDir &out) {
  // cpack first brings the build tree up to date: two at once in one tree would race, so the
  // tests that make a package take turns.
  const std::string lock_path = std::string(ARGWRIGHT_BINARY_DIR) + "/package-test.lock";
  int lock = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Waits until no other process holds the lock. If the lock file could not be opened, the package
  // is made without one.
  if (lock >= 0) flock(lock, LOCK_EX);
  // Closing the descriptor gives up the lock, and the destructor does so on both returns. The
  // descriptor is opened with O_CLOEXEC so that cpack does not inherit it and hold the lock
  // longer.
  struct Unlock {
    int fd;
    ~Unlock() {
      if (fd >= 0) close(fd);
    }
  } unlock{lock};
  build_step({ARGWRIGHT_CPACK_COMMAND, "-G", "DEB", "--config", std::string(ARGWRIGHT_BINARY_DIR) + "/CPackConfig.cmake",
              "-B", out.path()},
             "");
  // The file's name is chosen by cpack, so it is found by its extension. An empty result means
  // that none was written, and the callers stop on it.
  for (const auto &entry : fs::directory_iterator(out.path()))
    if (entry.path().extension() == ".deb") return entry.path().string();
  return "";
}

TEST(Package, DebHoldsTheToolItsDocumentationAndTheCMakePackage) {
  if (!ARGWRIGHT_INSTALL_RULES) GTEST_SKIP() << "configured without install rules";
  if (!on_path("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  awtest::TempDir out;
  const std::string deb = make_deb(out);
  ASSERT_NE(deb, "") << "no .deb written";
  // Asked for several fields, dpkg-deb prints each with its name; for a single one, like the
  // maintainer below, it prints the value alone.
  RunResult fields = build_step({"dpkg-deb", "-f", deb, "Package", "Version"}, "");
  EXPECT_EQ(fields.out, "Package: argwright\nVersion: " ARGWRIGHT_VERSION_STRING "\n");
  // A name and an address.
  std::string maintainer = build_step({"dpkg-deb", "-f", deb, "Maintainer"}, "").out;
  size_t open = maintainer.find(" <"), at = maintainer.find('@');
  EXPECT_TRUE(open != std::string::npos && at > open && maintainer.size() > at + 2 &&
              maintainer.compare(maintainer.size() - 2, 2, ">\n") == 0)
      << maintainer;
  RunResult contents = build_step({"dpkg-deb", "-c", deb}, "");
  // Each name is looked for with the line break behind it, so the entry for argwright-doc cannot
  // pass for argwright.
  for (const char *file : {"./usr/bin/argwright", "./usr/share/man/man1/argwright.1.gz",
                           "./usr/lib/cmake/argwright/argwright-config.cmake",
                           "./usr/share/bash-completion/completions/argwright", "./usr/share/vim/vimfiles/syntax/awd.vim",
                           "./usr/share/doc/argwright/copyright", "./usr/share/doc/argwright/changelog.gz",
                           "./usr/bin/argwright-doc", "./usr/share/man/man1/argwright-doc.1.gz",
                           // Where Debian's zsh and fish look for the completions of packages.
                           "./usr/share/zsh/vendor-completions/_argwright",
                           "./usr/share/fish/vendor_completions.d/argwright.fish"})
    EXPECT_NE(contents.out.find(std::string(file) + "\n"), std::string::npos) << file;
  // The changelog's latest entry is this version's.
  EXPECT_EQ(awtest::read_file(source_dir + "/packaging/deb/changelog").rfind("argwright (" ARGWRIGHT_VERSION_STRING ") ", 0),
            0u);
}

TEST(Package, DebPassesLintian) {
  if (!ARGWRIGHT_INSTALL_RULES) GTEST_SKIP() << "configured without install rules";
  if (!on_path("lintian")) GTEST_SKIP() << "lintian is not installed";
  awtest::TempDir out;
  const std::string deb = make_deb(out);
  ASSERT_NE(deb, "") << "no .deb written";
  RunResult r = awtest::run({"lintian", "--fail-on", "error,warning", deb});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The exit status covers errors and warnings; the empty output refuses any milder remark that
  // lintian prints as well.
  EXPECT_EQ(r.out, "");
}

// Installed into and removed from a scratch root with a database of its own, not the machine's.
TEST(Package, DpkgInstallsAndRemovesTheDeb) {
  if (!ARGWRIGHT_INSTALL_RULES) GTEST_SKIP() << "configured without install rules";
  if (!on_path("dpkg")) GTEST_SKIP() << "dpkg is not installed";
  awtest::TempDir out, root;
  const std::string deb = make_deb(out);
  ASSERT_NE(deb, "") << "no .deb written";
  // dpkg wants its database in place under the new root. The empty status file below makes it one
  // in which no package is installed.
  fs::create_directories(root.file("var/lib/dpkg/updates"));
  fs::create_directories(root.file("var/lib/dpkg/info"));
  root.write("var/lib/dpkg/status", "");
  // The scratch database knows no other package, so the dependencies are not there.
  const std::vector<std::string> dpkg = {"dpkg", "--root=" + root.path(), "--log=/dev/null", "--force-not-root",
                                         "--force-depends"};
  // Puts the common options in front of each command. They name the scratch root, without which
  // dpkg would work on the machine's own database.
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.begin(), dpkg.begin(), dpkg.end());
    return args;
  };

  build_step(with({"--install", deb}), "");
  EXPECT_NE(build_step(with({"--status", "argwright"}), "").out.find("\nStatus: install ok installed\n"),
            std::string::npos);
  // The program is started from its place under the scratch root, as an ordinary process of the
  // machine.
  RunResult version = awtest::run({root.file("usr/bin/argwright"), "--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out.rfind("argwright " ARGWRIGHT_VERSION_STRING "\n", 0), 0u) << version.out;
  for (const char *file : {"usr/share/man/man1/argwright.1.gz", "usr/share/doc/argwright/copyright",
                           "usr/lib/cmake/argwright/argwright-config.cmake"})
    EXPECT_TRUE(awtest::file_exists(root.file(file))) << file;

  build_step(with({"--remove", "argwright"}), "");
  // A removed package that leaves configuration files stays known to dpkg, so a failing query also
  // shows that this one leaves none.
  EXPECT_NE(awtest::run(with({"--status", "argwright"})).status, 0);
  // Nothing of the package is left, only the database.
  for (const auto &entry : fs::recursive_directory_iterator(root.path()))
    if (!entry.is_directory()) {
      // Directories are passed over; anything else still there has to lie inside the database.
      EXPECT_EQ(entry.path().string().rfind(root.file("var/lib/dpkg/"), 0), 0u) << entry.path();
    }
}

}  // namespace
