// End-to-end: a program built around commands (`pkg -r DIR install --force PACKAGE`): the
// global options before the command word, each command's options and operands after it, the
// checks of the command given, the messages about a command or an option in the wrong place,
// the help of the program and of each command, with the C library's getopt_long and the
// embedded one, and --command-optional.
#include <gtest/gtest.h>

#include "e2e.h"
#include "memcheck.h"

namespace {

const char *const commands_awd = R"(package "pkg"
version "1.0"
purpose "A small package tool"
option "root" r "Root directory" string typestr="DIR" optional
defcommand "install" commanddesc="Install packages" details="Packages come from the net or a disk." typestr="PACKAGE"
option "force" f "Overwrite files" flag off
option "level" l "How hard to try" enum values="fast","slow" default="fast" optional
option "tag" t "A tag" string multiple(1-2) optional
option "name" n "Who installs" string required
defgroup "from" groupdesc="Where packages come from" required
groupoption "net" - "From the net" group="from"
groupoption "disk" - "From a disk" group="from"
defcommand "remove" commanddesc="Remove packages"
option "force" f "Do not ask" flag off
defcommand "list"
option "all" a "Every package" flag off
)";

// Prints the command and what it holds. "dump ARGS" dumps the options after the parse,
// "conf FILE" reads a configuration file.
const char *const commands_main = R"c(#include <stdio.h>
#include <string.h>
#include "cmdline.h"

static void
words (const char *label, char **v, unsigned n)
{
  unsigned i;
  printf (" %s=", label);
  for (i = 0; i < n; ++i)
    printf ("%s%s", (i ? "," : ""), v[i]);
}

int
main (int argc, char **argv)
{
  struct argwright_args_info ai;
  const char *name;
  int dump = argc > 1 && strcmp (argv[1], "dump") == 0;

  if (argc > 2 && strcmp (argv[1], "conf") == 0)
    {
      cmdline_parser_init (&ai);
      if (cmdline_parser_configfile (argv[2], &ai, 0, 0, 0) != 0)
        return 1;
    }
  else
    {
      if (dump)
        {
          argv[1] = argv[0];
          ++argv;
          --argc;
        }
      if (cmdline_parser (argc, argv, &ai) != 0)
        return 1;
    }
  name = cmdline_parser_command_name (ai.command);
  printf ("%s root=%s", (name ? name : "none"), (ai.root_given ? ai.root_arg : "-"));
  switch (ai.command)
    {
    case cmdline_parser_command_install:
      printf (" force=%d level=%s/%s name=%s net=%u", ai.install.force_flag,
              cmdline_parser_install_level_values[ai.install.level_arg],
              (ai.install.level_arg == install_level_arg_slow ? "slow" : "fast"), ai.install.name_arg,
              ai.install.net_given);
      words ("tags", ai.install.tag_arg, ai.install.tag_given);
      words ("inputs", ai.install.inputs, ai.install.inputs_num);
      break;
    case cmdline_parser_command_remove:
      printf (" force=%d", ai.remove.force_flag);
      words ("inputs", ai.remove.inputs, ai.remove.inputs_num);
      break;
    case cmdline_parser_command_list:
      printf (" all=%d", ai.list.all_flag);
      words ("inputs", ai.list.inputs, ai.list.inputs_num);
      break;
    default:
      break;
    }
  printf ("\n");
  if (dump)
    cmdline_parser_dump (stdout, &ai);
  cmdline_parser_free (&ai);
  return 0;
}
)c";

const char *const command_list =
    "Commands:\n"
    "  install  Install packages\n"
    "  remove   Remove packages\n"
    "  list\n";

const char *const program_help =
    "pkg 1.0\n"
    "\n"
    "A small package tool\n"
    "\n"
    "Usage: pkg [OPTIONS]... COMMAND [ARGS]...\n"
    "\n"
    "  -h, --help      Print help and exit\n"
    "  -V, --version   Print version and exit\n"
    "  -r, --root=DIR  Root directory\n"
    "\n"
    "Commands:\n"
    "  install  Install packages\n"
    "  remove   Remove packages\n"
    "  list\n"
    "\n"
    "Run 'pkg COMMAND --help' for the options of a command.\n";

const char *const install_help =
    "Usage: pkg install [OPTIONS]... [PACKAGE]...\n"
    "\n"
    "Install packages\n"
    "Packages come from the net or a disk.\n"
    "\n"
    "  -h, --help         Print help and exit\n"
    "  -f, --force        Overwrite files  (default=off)\n"
    "  -l, --level=ENUM   How hard to try  (possible values=\"fast\", \"slow\"\n"
    "                       default=`fast')\n"
    "  -t, --tag=STRING   A tag\n"
    "  -n, --name=STRING  Who installs\n"
    "\n"
    " Group: from\n"
    "  Where packages come from\n"
    "      --net          From the net\n"
    "      --disk         From a disk\n";

// One program per compiler (and as C++) and per getopt_long.
class Commands : public ::testing::Test {
 protected:
  static std::vector<awtest::BuiltProgram> &programs() {
    static std::vector<awtest::BuiltProgram> built;
    return built;
  }
  static void SetUpTestSuite() {
    std::string failures;
    programs() = awtest::build_every_way(commands_awd, {"--conf-parser"}, commands_main, failures);
    EXPECT_EQ(failures, "");
  }
  static void TearDownTestSuite() { programs().clear(); }

  // Runs every program with the arguments: a success that prints out.
  static void expect_output(const std::vector<std::string> &args, const char *out) {
    for (const awtest::BuiltProgram &p : programs()) {
      SCOPED_TRACE(p.label + " " + (args.empty() ? "" : args.front() + " " + args.back()));
      awtest::RunResult r = p.prog->run(args);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out, out);
      EXPECT_EQ(r.err, "");
    }
  }
};

// Standard error without its first line, which getopt_long words its own way.
std::string after_first_line(const std::string &err) { return err.substr(err.find('\n') + 1); }

TEST_F(Commands, ParseTheGlobalOptionsThenTheCommands) {
  struct Case {
    std::vector<std::string> args;
    const char *out;
  };
  const Case cases[] = {
      {{"list"}, "list root=- all=0 inputs=\n"},
      {{"-r", "/r", "list", "-a"}, "list root=/r all=1 inputs=\n"},
      {{"--root=/r", "remove", "-f", "p1"}, "remove root=/r force=1 inputs=p1\n"},
      // the same letter is another option under another command
      {{"remove", "--force"}, "remove root=- force=1 inputs=\n"},
      // operands and options of a command mix; "--" ends its options
      {{"install", "p1", "-n", "me", "--net", "p2", "-f", "--", "-t"},
       "install root=- force=1 level=fast/fast name=me net=1 tags= inputs=p1,p2,-t\n"},
      {{"install", "-n", "me", "--net", "-l", "slow", "-t", "a", "--tag=b"},
       "install root=- force=0 level=slow/slow name=me net=1 tags=a,b inputs=\n"},
      // "--" ends the global options; the command word follows
      {{"-r", "x", "--", "list", "-a"}, "list root=x all=1 inputs=\n"},
      // a command's checks do not apply to another command
      {{"remove"}, "remove root=- force=0 inputs=\n"},
  };
  for (const Case &c : cases) expect_output(c.args, c.out);
}

TEST_F(Commands, ReportWhatIsMissingOrMisplaced) {
  struct Case {
    std::vector<std::string> args;
    bool getopt_line;  // the first line is getopt_long's own, worded its own way
    std::string err;   // what follows it
  };
  const std::string list =
      "Commands:\n"
      "  install  Install packages\n"
      "  remove   Remove packages\n"
      "  list\n";
  const std::vector<Case> cases = {
      {{}, false, "./prog: a command is required\n" + list},
      {{"-r", "x"}, false, "./prog: a command is required\n" + list},
      {{"instal"}, false, "./prog: unknown command 'instal'\n./prog: did you mean 'install'?\n" + list},
      {{"xyzzy", "-f"}, false, "./prog: unknown command 'xyzzy'\n" + list},
      // command names are never abbreviated
      {{"rem"}, false, "./prog: unknown command 'rem'\n./prog: did you mean 'remove'?\n" + list},
      {{"help", "nothing"}, false, "./prog: unknown command 'nothing'\n" + list},
      // an option of a command before the command word, a global one after it, one of another command
      {{"--force", "install"}, true, "./prog: '--force' is an option of the command 'install'\n"},
      {{"-a", "list"}, true, "./prog: '-a' is an option of the command 'list'\n"},
      {{"install", "--root=x"}, true, "./prog install: '--root' is a global option: give it before the command\n"},
      {{"list", "-r", "x"}, true, "./prog list: '-r' is a global option: give it before the command\n"},
      {{"remove", "--name", "me"}, true, "./prog remove: '--name' is an option of the command 'install'\n"},
      {{"remove", "--nothing"}, true, ""},
      // abbreviated as getopt_long would take it where it belongs, and named in full
      {{"--forc", "install"}, true, "./prog: '--force' is an option of the command 'install'\n"},
      {{"install", "--ro=x"}, true, "./prog install: '--root' is a global option: give it before the command\n"},
      // the checks of the command given
      {{"install", "--net"}, false, "./prog install: '--name' ('-n') option required\n"},
      {{"install", "-n", "me"}, false, "./prog install: 0 options of group from were given. One is required.\n"},
      {{"install", "-n", "me", "--net", "--disk"},
       false,
       "./prog install: 2 options of group from were given. One is required.\n"},
      {{"install", "-n", "me", "--net", "-t", "a", "-t", "b", "-t", "c"},
       false,
       "./prog install: '--tag' ('-t') option occurrences must be between 1 and 2\n"},
      {{"install", "-n", "me", "--net", "-l", "quick"},
       false,
       "./prog install: invalid argument, \"quick\", for option `--level' (`-l')\n"},
  };
  for (const awtest::BuiltProgram &p : programs())
    for (const Case &c : cases) {
      SCOPED_TRACE(p.label + " " + (c.args.empty() ? "(none)" : c.args.front() + " " + c.args.back()));
      awtest::RunResult r = p.prog->run(c.args);
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(c.getopt_line ? after_first_line(r.err) : r.err, c.err);
    }
}

TEST_F(Commands, HelpOfTheProgramAndOfEachCommand) {
  struct Case {
    std::vector<std::string> args;
    const char *out;
  };
  const Case cases[] = {
      {{"--help"}, program_help},
      {{"help"}, program_help},
      {{"install", "--help"}, install_help},
      {{"-r", "x", "install", "-f", "-h"}, install_help},
      {{"help", "install", "--whatever"}, install_help},
      {{"list", "--help"},
       "Usage: pkg list [OPTIONS]...\n"
       "\n"
       "  -h, --help  Print help and exit\n"
       "  -a, --all   Every package  (default=off)\n"},
  };
  for (const Case &c : cases) expect_output(c.args, c.out);
  // The tool shows the same help.
  awtest::TempDir dir;
  dir.write("prog.awd", commands_awd);
  awtest::RunResult shown = awtest::run_tool({"-i", "prog.awd", "--show-help"}, "", dir.path());
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, program_help);
}

// dump writes the command given and its options; a configuration file gives global options
// only.
TEST_F(Commands, DumpAndConfigurationFile) {
  for (const awtest::BuiltProgram &p : programs()) {
    SCOPED_TRACE(p.label);
    awtest::RunResult r = p.prog->run({"dump", "-r", "/r", "install", "-f", "-n", "me", "--disk", "p"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "install root=/r force=1 level=fast/fast name=me net=0 tags= inputs=p\n"
              "root=\"/r\"\n"
              "# command install\n"
              "force\n"
              "name=\"me\"\n"
              "disk\n");
    p.prog->dir().write("good.conf", "root=\"/c\"\n");
    r = p.prog->run({"conf", "good.conf"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "none root=/c\n");
    p.prog->dir().write("bad.conf", "force\n");
    r = p.prog->run({"conf", "bad.conf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(after_first_line(r.err), "pkg: '--force' is an option of the command 'install'\n");
  }
}

TEST_F(Commands, CommandRunsLeakNothing) {
  for (const awtest::BuiltProgram &p : programs()) {
    SCOPED_TRACE(p.label);
    awtest::RunResult r = awtest::run_memchecked(
        *p.prog, {"-r", "/r", "install", "p1", "-n", "me", "--net", "-t", "a", "-t", "b", "-l", "slow", "p2"});
    EXPECT_EQ(r.status, 0) << r.err;
    r = awtest::run_memchecked(*p.prog, {"remove", "--root=x"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err.find("ERROR SUMMARY"), std::string::npos) << r.err;
    r = awtest::run_memchecked(*p.prog, {"install", "--help"});
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

// With --command-optional a run without a command ends normally; with --refuse-extra-args
// only a command whose usage names operands takes them.
TEST(CommandOptional, ARunWithoutACommandEndsNormally) {
  awtest::GeneratedProgram prog;
  ASSERT_EQ(prog.build(commands_awd, {"--command-optional", "--refuse-extra-args", "--conf-parser"}, commands_main), "");
  awtest::RunResult r = prog.run({"-r", "x"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "none root=x\n");
  r = prog.run({"list"});
  EXPECT_EQ(r.out, "list root=- all=0 inputs=\n");
  r = prog.run({"lst"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "./prog: unknown command 'lst'");
  r = prog.run({"install", "-n", "me", "--disk", "p1"});
  EXPECT_EQ(r.out, "install root=- force=0 level=fast/fast name=me net=0 tags= inputs=p1\n");
  r = prog.run({"list", "p1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "./prog list: unexpected argument 'p1'\n");
}

// What the parse of a command does not do, and identifiers the parser has already, are
// refused when the parser is generated.
TEST(CommandOptions, RefuseWhatTheParserCannotWrite) {
  const char *const cases[][2] = {
      {"defcommand \"install\"\noption \"force\" f \"Force\" flag off env=\"PKG_FORCE\"",
       "env (option 'force' of the command 'install') is not available for options of commands"},
      {"defcommand \"install\"\noption \"force\" f \"Force\" flag off negatable",
       "negatable (option 'force' of the command 'install') is not available for options of commands"},
      {"option \"install-level\" - \"Level\" values=\"a\" optional\ndefcommand \"install\"\n"
       "option \"level\" l \"Level\" values=\"a\" optional",
       "the option 'level' of the command 'install' cannot be named so: its identifier 'install_level' clashes with "
       "the option 'install-level'"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c[1]);
    awtest::TempDir dir;
    dir.write("prog.awd", std::string("package \"pkg\"\nversion \"1\"\n") + c[0] + "\n");
    awtest::RunResult r = awtest::run_tool({"-i", "prog.awd"}, "", dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("argwright: ") + c[1] + "\n");
  }
}

// Commands named like the members and functions the parser has itself get identifiers of
// their own (command_, name_), so such a program builds and runs.
// A long description in the list of commands wraps as an option's does.
TEST(CommandOptions, TheListOfCommandsWrapsLongDescriptions) {
  awtest::TempDir dir;
  dir.write("prog.awd",
            "package \"w\"\nversion \"1\"\ndefcommand \"synchronize-all\" commanddesc=\"Synchronize every repository "
            "with its upstream, fetching, rebasing and pushing the branches that changed\"\ndefcommand \"x\" "
            "commanddesc=\"Short\"\n");
  awtest::RunResult r = awtest::run_tool({"-i", "prog.awd", "--show-help"}, "", dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string list =
      "Commands:\n"
      "  synchronize-all  Synchronize every repository with its upstream, fetching,\n"
      "                     rebasing and pushing the branches that changed\n"
      "  x                Short\n";
  EXPECT_NE(r.out.find(list), std::string::npos) << r.out;
}

TEST(CommandOptions, NamesOfTheParsersOwnMembersAreCommandsToo) {
  awtest::GeneratedProgram prog;
  const char *awd =
      "package \"pkg\"\nversion \"1\"\ndefcommand \"command\" typestr=\"X\"\noption \"all\" a \"All\" flag off\n"
      "defcommand \"name\"\n";
  const char *main_c =
      "#include <stdio.h>\n#include \"cmdline.h\"\n"
      "int main(int argc, char **argv) {\n"
      "  struct argwright_args_info a;\n"
      "  if (cmdline_parser(argc, argv, &a) != 0) return 1;\n"
      "  printf(\"%s %d %u\\n\", cmdline_parser_command_name(a.command), a.command_.all_flag, a.command_.inputs_num);\n"
      "  cmdline_parser_free(&a);\n"
      "  return 0;\n"
      "}\n";
  ASSERT_EQ(prog.build(awd, {}, main_c), "");
  awtest::RunResult r = prog.run({"command", "-a", "x"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "command 1 1\n");
  r = prog.run({"name"});
  EXPECT_EQ(r.out, "name 0 0\n");
}

}  // namespace
