// Commands in the front end: what each command's model holds, the program statements that stay
// the program's wherever they stand, the identifiers of commands, and the messages (with their
// lines and hints) of the descriptions refused.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cmdline.h"
#include "front_end.h"
#include "help_doc.h"
#include "model_view.h"
#include "scanner.h"
#include "support.h"
#include "tool_shared.h"

namespace {

// Each test writes a description to a temporary file, loads it through the tool's own option
// parsing and front end, and checks what comes out. load() must run first: it fills model,
// settings and err, which the lookup helpers and the assertions then read. A further load() in the
// same test replaces all three, so references taken from an earlier model must not be used after
// it. Accepted descriptions are checked through the program's registry and the separate registry
// each command owns, refused ones through the exact text on standard error. The last test needs no
// fixture and compares the keyword list with files of the source tree.
class Commands : public ::testing::Test {
 protected:
  // Loads the description as the tool does, with the tool's options words (after the program
  // name); err gets the messages, with the file named prog.awd.
  bool load(const std::string &awd, std::vector<std::string> words = {}) {
    awtest::TempDir dir;
    dir.write("prog.awd", awd);
    // The parser takes argv[0] as the program name, so the tool's options have to start at index
    // 1. The insertion comes before any pointer is taken, because it may move the strings.
    words.insert(words.begin(), "argwright");
    std::vector<char *> argv;
    // The pointers go straight into the strings of words, which must stay unchanged until the
    // parser is done with argv.
    for (std::string &word : words) argv.push_back(&word[0]);
    // The closing null is not counted in argc: with one option, words has two entries and argv
    // three.
    argv.push_back(nullptr);
    argwright_args_info info{};
    // A fatal ASSERT cannot be used here, since it returns without a value and this function
    // returns bool.
    EXPECT_EQ(cmdline_parser(static_cast<int>(words.size()), argv.data(), &info), 0);
    // Starts from the defaults again, so that a --no-help from an earlier load in the same test
    // does not carry over to this one.
    settings = ToolSettings();
    apply_tool_options(info, settings);
    cmdline_parser_free(&info);
    model.reset();
    ReaderState reader;
    const std::string path = dir.file("prog.awd");
    // The capture surrounds only the load: messages from parsing the tool's options are not part
    // of err. It must be ended by GetCapturedStderr before another capture can start.
    testing::internal::CaptureStderr();
    const bool ok = load_description({"argwright", path.c_str()}, settings, reader, model);
    err = testing::internal::GetCapturedStderr();
    // Cuts the temporary directory out of every message, so that expected reports can begin with
    // "prog.awd:4:" whatever the directory is called. The loop is needed because a report repeats
    // the path on each of its lines.
    for (size_t at = err.find(dir.path() + "/"); at != std::string::npos; at = err.find(dir.path() + "/"))
      err.erase(at, dir.path().size() + 1);
    return ok;
  }

  // Finds a command by its written name, not its identifier. The reference points into model and
  // holds until the next load. A missing name is recorded as a failure without ending the test.
  const Command &command(const std::string &name) const {
    for (const auto &c : model.commands)
      if (c->name == name) return *c;
    ADD_FAILURE() << "no command " << name;
    // Static, so that the reference returned for a missing command outlives the call.
    static const Command none;
    return none;
  }

  // Takes the registry as a parameter because the same long name may exist in the global part and
  // in several commands; the caller says which one is meant. Within a registry the first match is
  // returned.
  static const argwright_option &option(const Registry &of, const std::string &long_name) {
    for (const auto &opt : of.argwright_options)
      if (opt->long_name == long_name) return *opt;
    ADD_FAILURE() << "no option " << long_name;
    static const argwright_option none;
    return none;
  }

  // The long names of the model's options, in order, separated by blanks.
  static std::string names(const Registry &of) {
    std::string out;
    // The blank goes in only once out holds something, so "help" and "force" give "help force"
    // with no blank at either end. Comparing this one string checks the set of options and their
    // order together.
    for (const auto &opt : of.argwright_options) out += (out.empty() ? "" : " ") + opt->long_name.value_or("");
    return out;
  }

  // The program's registry, which owns the commands; each command's own registry points back to it
  // through program.
  Registry model;
  // The defaults, changed first by the tool's options and then by an args statement in the
  // description, if it has one.
  ToolSettings settings;
  // The messages of the last load, without the temporary directory; empty when nothing was
  // reported.
  std::string err;
};

// The line breaks matter: defcommand "install" is on the sixth line, and the test expects that
// number as its source_line. The option force with the letter f is in both commands on purpose, to
// show that their names do not collide.
const char *const pkg =
    "package \"pkg\"\n"
    "section \"Global\"\n"
    "option \"root\" r \"Root directory\" string typestr=\"DIR\" optional\n"
    "option \"verbose\" v \"Talk\" flag off\n"
    "text \"after verbose\"\n"
    "defcommand \"install\" typestr=\"PACKAGE\" details=\"More\" commanddesc=\"Install packages\"\n"
    "text \"before force\"\n"
    "option \"force\" f \"Overwrite\" flag off\n"
    "section \"Tuning\"\n"
    "option \"level\" l \"Level\" values=\"fast\",\"best\" default=\"fast\" optional\n"
    "defgroup \"how\" groupdesc=\"How\"\n"
    "groupoption \"copy\" c \"Copy\" group=\"how\"\n"
    "defmode \"net\"\n"
    "modeoption \"url\" u \"From a URL\" string mode=\"net\" required\n"
    "option \"dry-run\" n \"Only say\" dependon=\"force\" optional\n"
    "text \"the end of install\"\n"
    "defcommand \"remove\"\n"
    "option \"force\" f \"Do not ask\" flag off\n"
    "option \"keep\" - \"Keep\" string\n";

TEST_F(Commands, StatementsAfterACommandGoIntoItsModel) {
  ASSERT_TRUE(load(pkg)) << err;
  // An accepted description must also be silent, so a mere warning fails here.
  EXPECT_EQ(err, "");
  // The automatic help and version come before the options written in the global part, and nothing
  // written after the first defcommand appears.
  EXPECT_EQ(names(model), "help version root verbose");
  EXPECT_TRUE(model.argwright_groups.empty());
  EXPECT_TRUE(model.argwright_modes.empty());
  // The text was written before defcommand, so it closes the global part and stays with the last
  // option there.
  EXPECT_EQ(option(model, "verbose").trailing_text, "after verbose");
  EXPECT_TRUE(ModelView(model).has_commands());
  // Fatal, because the next lines index the first two commands.
  ASSERT_EQ(ModelView(model).commands().size(), 2u);
  EXPECT_EQ(model.commands[0]->name, "install");
  EXPECT_EQ(model.commands[1]->name, "remove");

  const Command &install = command("install");
  EXPECT_EQ(install.description, "Install packages");
  EXPECT_EQ(install.details, "More");
  EXPECT_EQ(install.type_label, "PACKAGE");
  EXPECT_EQ(install.source_line, 6);
  ASSERT_NE(install.source_file, nullptr);
  // Compares addresses, not text: the command has to refer to the file name held by the program's
  // model.
  EXPECT_EQ(install.source_file, &*model.argwright_input_filename);
  const Registry &own = *install.model;
  EXPECT_EQ(own.program, &model);
  // Group and mode options keep their written place among the plain ones, after the automatic
  // help.
  EXPECT_EQ(names(own), "help force level copy url dry-run");
  // The text precedes the first written option of the command, so it belongs to force and not to
  // the automatic help listed before it.
  EXPECT_EQ(option(own, "force").leading_text, "before force");
  // The next defcommand ends install, so a text just before it has no following option to lead and
  // goes to the last one.
  EXPECT_EQ(option(own, "dry-run").trailing_text, "the end of install");
  // The global section stops at the command; its own starts where it is written.
  EXPECT_FALSE(option(own, "force").section_name.has_value());
  EXPECT_EQ(option(own, "level").section_name, "Tuning");
  EXPECT_FALSE(option(own, "help").section_name.has_value());
  EXPECT_EQ(option(model, "verbose").section_name, "Global");
  ASSERT_EQ(own.argwright_groups.count("how"), 1u);
  // The option carries the groupdesc text of its group, though the groupoption statement names
  // only the group.
  EXPECT_EQ(option(own, "copy").group_description, "How");
  EXPECT_EQ(own.argwright_modes.count("net"), 1u);
  EXPECT_EQ(option(own, "url").is_required, 1);
  EXPECT_EQ(option(own, "dry-run").var_name, "dry_run");
  EXPECT_EQ(option(own, "dry-run").depends_on, "force");

  const Command &remove = command("remove");
  EXPECT_FALSE(remove.description.has_value());
  EXPECT_FALSE(remove.details.has_value());
  EXPECT_FALSE(remove.type_label.has_value());
  // The same name and letter as install's, in a model of its own; required by default.
  EXPECT_EQ(names(*remove.model), "help force keep");
  EXPECT_EQ(option(*remove.model, "force").short_name, 'f');
  EXPECT_EQ(option(*remove.model, "keep").is_required, 1);

  // Each command's help lines come from a view of its own model.
  const std::vector<std::string> lines = HelpDocument(ModelView(own), settings).lines(HELP_PLAIN);
  // Guards the three indexes below.
  ASSERT_GE(lines.size(), 3u);
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // spacing and description after the option name open.
  EXPECT_EQ(lines[0].rfind("  -h, --help", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "before force");
  EXPECT_EQ(lines[2].rfind("  -f, --force", 0), 0u) << lines[2];
}

// package, version, purpose, description, usage, versiontext and args are the program's
// wherever they stand; an args statement after the commands sets the tool for all of them.
TEST_F(Commands, ProgramStatementsAfterACommandStillApplyToTheProgram) {
  ASSERT_TRUE(
      load("defcommand \"install\"\n"
           "option \"force\" f \"Overwrite\" flag off\n"
           "package \"pkg\" version \"2.0\" purpose \"p\" description \"d\" usage \"u\" versiontext \"vt\"\n"
           "option \"later\" - \"Still install's\"\n"
           "defcommand \"remove\"\n"
           "args \"--no-help --default-optional\"\n"))
      << err;
  EXPECT_EQ(model.argwright_package, "pkg");
  EXPECT_EQ(model.argwright_version, "2.0");
  EXPECT_EQ(model.argwright_purpose, "p");
  EXPECT_EQ(model.argwright_description, "d");
  EXPECT_EQ(model.argwright_usage, "u");
  EXPECT_EQ(model.argwright_versiontext, "vt");
  EXPECT_TRUE(settings.no_help);
  // The args statement, though last in the file, removes the program's automatic help as well; the
  // automatic version stays.
  EXPECT_EQ(names(model), "version");
  // The option later stands after the package statement and still belongs to install: a statement
  // of the program does not end the command. There is no help, although install was defined before
  // the args statement.
  EXPECT_EQ(names(*command("install").model), "force later");
  // It says neither required nor optional, so it would be required by default; --default-optional
  // from the later args statement makes it 0.
  EXPECT_EQ(option(*command("install").model, "later").is_required, 0);
  EXPECT_EQ(names(*command("remove").model), "");
  // The values must be in the program's registry only, not repeated in the registry of the command
  // they were written under.
  for (const auto &c : model.commands) {
    EXPECT_FALSE(c->model->argwright_package.has_value());
    EXPECT_FALSE(c->model->argwright_version.has_value());
  }
}

// A command has one automatic option, its --help (first; without -h when the command uses the
// letter), and none with --no-help; never --version, --full-help or --detailed-help.
TEST_F(Commands, EachCommandHasItsOwnHelpOnly) {
  struct Case {
    const char *what;
    std::vector<std::string> words;
    const char *options;  // of the command
    const char *names;
    // Zero means that --help is there but has no letter, as when the command's own option takes
    // -h.
    int help_letter;  // of the automatic --help; -1: none
  } cases[] = {
      {"a plain command", {}, "option \"force\" f \"F\" flag off\n", "help force", 'h'},
      {"hidden and details: no more help options",
       {},
       "option \"force\" f \"F\" flag off hidden details=\"more\"\n",
       "help force",
       'h'},
      {"its own -h", {}, "option \"hold\" h \"H\" flag off\n", "help hold", 0},
      {"no help at all", {"--no-help"}, "option \"force\" f \"F\" flag off\n", "force", -1},
      {"its own --help without the tool's", {"--no-help"}, "option \"help\" - \"Mine\" flag off\n", "help", -1},
      {"no options", {}, "", "help", 'h'},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The hidden global option gives the program a reason for --full-help, so each row also shows
    // that the command does not pick that option up.
    ASSERT_TRUE(load(
        std::string("option \"secret\" - \"S\" flag off hidden\ndefcommand \"install\"\n") + c.options, c.words))
        << err;
    const Registry &own = *command("install").model;
    EXPECT_EQ(names(own), c.names);
    // With --no-help the first option is one the command wrote itself, so the checks of the
    // automatic help do not apply.
    if (c.help_letter < 0) continue;
    const argwright_option &help = *own.argwright_options.front();
    EXPECT_EQ(help.short_name, c.help_letter);
    // Tells the automatic option from one written in the description, such as the row whose text
    // is "Mine".
    EXPECT_EQ(help.description, std::string("Print help and exit"));
  }
  // The program's own help options are there as before.
  EXPECT_NE(names(model).find("full-help"), std::string::npos);
  // Looks at the model of the last row, which is loaded without --no-help; a row with that option
  // placed last would change what is checked after the loop.
  EXPECT_NE(names(model).find("version"), std::string::npos);
}

// The identifier of a command in the generated code, and the options of commands completed
// like the program's: their identifiers and their required default. --negatable-flags and
// --last-wins make the global options so, not those of commands, which the parse of a command
// does not negate or replace.
TEST_F(Commands, CommandsAndTheirOptionsGetIdentifiers) {
  // A '-' becomes '_', a leading digit gets '_' in front, and keywords of C or C++ get '_' behind,
  // as do names such as inputs and full. Thus "2fast" gives _2fast and "delete" gives delete_,
  // while "_x" stays as it is.
  struct Case {
    const char *name;
    const char *var_name;
  } cases[] = {{"install", "install"},
               {"a-b", "a_b"},
               {"2fast", "_2fast"},
               {"delete", "delete_"},
               {"class", "class_"},
               {"int", "int_"},
               {"command", "command_"},
               {"inputs", "inputs_"},
               {"inputs_num", "inputs_num_"},
               {"name", "name_"},
               {"full", "full_"},
               {"detailed", "detailed_"},
               {"_x", "_x"},
               {"Up-2", "Up_2"}};
  std::string awd;
  // All names go into one description, so their identifiers must also differ from each other; a
  // new row such as "a_b" would make the load fail, as it clashes with "a-b".
  for (const Case &c : cases) awd += std::string("defcommand \"") + c.name + "\"\n";
  ASSERT_TRUE(load(awd)) << err;
  for (const Case &c : cases) EXPECT_EQ(command(c.name).var_name, c.var_name) << c.name;

  ASSERT_TRUE(
      load("option \"loud\" - \"L\" flag off\n"
           "defcommand \"install\"\n"
           "option \"dry-run\" n \"Only say\" int\n"
           "option \"quiet\" q \"Q\" flag off\n",
           {"--default-optional", "--negatable-flags", "--last-wins"}))
      << err;
  const Registry &own = *command("install").model;
  EXPECT_EQ(option(own, "dry-run").var_name, "dry_run");
  // --default-optional does reach the options of commands, unlike the two other tool options given
  // here.
  EXPECT_EQ(option(own, "dry-run").is_required, 0);
  EXPECT_FALSE(option(own, "dry-run").last_wins);
  EXPECT_FALSE(option(own, "quiet").negatable);
  // The global flag shows that --negatable-flags took effect, so the false value for quiet is not
  // just the option being ignored.
  EXPECT_TRUE(option(model, "loud").negatable);
}

// Every refused description: the message, its line and its hint.
TEST_F(Commands, RefusedDescriptionsNameTheLineAndTheFix) {
  struct Case {
    const char *what;
    std::string awd;
    std::string report;
  } cases[] = {
      {"a command defined twice: at the token that ends the statement, with the first one's line",
       "defcommand \"install\"\noption \"a\" a \"A\" flag off\ndefcommand \"install\"\n  option \"b\" b \"B\" "
       "flag off\n",
       "prog.awd:4: command redefined option\n"
       "prog.awd:4:   option \"b\" b \"B\" flag off\n"
       "prog.awd:4:         ^\n"
       "prog.awd:4: hint: command 'install' is defined at line 1\n"},
      {"a command defined twice at the end of the input", "defcommand \"x\"\ndefcommand \"x\" commanddesc=\"X\"",
       "prog.awd:2: command redefined \n"
       "prog.awd:2: defcommand \"x\" commanddesc=\"X\"\n"
       "prog.awd:2:                               ^\n"
       "prog.awd:2: hint: command 'x' is defined at line 1\n"},
      {"an invalid name: at the next statement's keyword", "\ndefcommand \"ins tall\"\ndefcommand \"ok\"",
       "prog.awd:3: invalid command name 'ins tall' defcommand\n"
       "prog.awd:3: defcommand \"ok\"\n"
       "prog.awd:3:           ^\n"
       "prog.awd:3: hint: a command name is letters, digits, '-' and '_', and does not start with '-'\n"},
      {"an empty name", "defcommand \"\" details=\"d\"\n",
       "prog.awd:2: invalid command name '' \n"
       "prog.awd:2: hint: a command name is letters, digits, '-' and '_', and does not start with '-'\n"},
      {"a name starting with '-'", "\ndefcommand \"-x\" defcommand \"y\"",
       "prog.awd:2: invalid command name '-x' defcommand\n"
       "prog.awd:2: defcommand \"-x\" defcommand \"y\"\n"
       "prog.awd:2:                           ^\n"
       "prog.awd:2: hint: a command name is letters, digits, '-' and '_', and does not start with '-'\n"},
      {"a name beyond ASCII", "defcommand \"inst\xc3\xa4ll\"\n",
       "prog.awd:2: invalid command name 'inst\xc3\xa4ll' \n"
       "prog.awd:2: hint: a command name is letters, digits, '-' and '_', and does not start with '-'\n"},
      {"two names with one identifier", "defcommand \"a-b\"\n\ndefcommand \"a_b\"\n",
       "prog.awd:3: command 'a_b' gives the same identifier as command 'a-b'\n"},
      {"a name and its keyword form", "defcommand \"delete\"\ndefcommand \"delete_\"\n",
       "prog.awd:2: command 'delete_' gives the same identifier as command 'delete'\n"},
      {"a group of the global part",
       "defgroup \"g\"\ndefcommand \"install\"\ngroupoption \"x\" x \"X\" group=\"g\"\n",
       "prog.awd:3: group undefined\n"
       "prog.awd:3: hint: group 'g' is defined in the global part, before the first command\n"},
      {"a group of another command",
       "defcommand \"install\"\ndefgroup \"g\"\ndefcommand \"remove\"\ngroupoption \"x\" x \"X\" group=\"g\"\n",
       "prog.awd:4: group undefined\nprog.awd:4: hint: group 'g' is defined for the command 'install'\n"},
      {"a group nowhere", "defcommand \"install\"\ngroupoption \"x\" x \"X\" group=\"g\"\n",
       "prog.awd:2: group undefined\n"},
      {"a mode of another command",
       "defcommand \"install\"\ndefmode \"m\"\ndefcommand \"remove\"\nmodeoption \"x\" x \"X\" mode=\"m\"\n",
       "prog.awd:4: mode undefined\nprog.awd:4: hint: mode 'm' is defined for the command 'install'\n"},
      {"a mode of the global part", "defmode \"m\"\ndefcommand \"install\"\nmodeoption \"x\" x \"X\" mode=\"m\"\n",
       "prog.awd:3: mode undefined\n"
       "prog.awd:3: hint: mode 'm' is defined in the global part, before the first command\n"},
      {"dependon an option of another command",
       "defcommand \"install\"\noption \"a\" a \"A\" flag off\ndefcommand \"remove\"\n"
       "option \"x\" x \"X\" flag off dependon=\"a\"\n",
       "prog.awd:4: option depends on undefined option\n"
       "prog.awd:4: hint: option 'a' is defined for the command 'install'\n"},
      {"dependon a global option",
       "option \"a\" a \"A\" flag off\ndefcommand \"remove\"\noption \"x\" x \"X\" flag off dependon=\"a\"\n",
       "prog.awd:3: option depends on undefined option\n"
       "prog.awd:3: hint: option 'a' is defined in the global part, before the first command\n"},
      {"a global option depending on a command's",
       "option \"x\" x \"X\" flag off dependon=\"a\"\ndefcommand \"remove\"\n"
       "option \"a\" a \"A\" flag off\n",
       "prog.awd:1: option depends on undefined option\n"
       "prog.awd:1: hint: option 'a' is defined for the command 'remove'\n"},
      {"two options of a command with one letter",
       "option \"a\" a \"A\" flag off\ndefcommand \"i\"\noption \"b\" a \"B\" flag off\noption \"c\" a \"C\" flag "
       "off\n",
       "prog.awd:4: short option redefined 'a'\nprog.awd:4: hint: option 'b' (line 3) has the letter 'a' "
       "already\n"},
      {"two options of a command with one identifier",
       "defcommand \"i\"\noption \"a-b\" - \"A\" flag off\noption \"a_b\" - \"B\" flag off\n",
       "prog.awd:3: option 'a_b' gives the same identifier as option 'a-b'\n"},
      {"a command's own --help beside the automatic one",
       "defcommand \"i\"\noption \"help\" - \"Mine\" flag off\n",
       "prog.awd:2: if you want to redefine --help, please use option --no-help\n"},
      {"a part a command does not take", "\ndefcommand \"i\" groupdesc=\"x\"\n",
       "prog.awd:2: syntax error groupdesc\n"
       "prog.awd:2: defcommand \"i\" groupdesc=\"x\"\n"
       "prog.awd:2:                         ^\n"},
      {"a text without its '='", "\ndefcommand \"i\" commanddesc \"x\"\n",
       "prog.awd:2: syntax error \"\n"
       "prog.awd:2: defcommand \"i\" commanddesc \"x\"\n"
       "prog.awd:2:                               ^\n"},
      {"a name without its quotes", "\ndefcommand install\n",
       "prog.awd:2: syntax error i\n"
       "prog.awd:2: defcommand install\n"
       "prog.awd:2:             ^\n"
       "prog.awd:2: hint: values are written in double quotes: \"install\"\n"},
      {"a misspelt text keyword", "\ndefcommand \"i\" comanddesc=\"x\"\n",
       "prog.awd:2: syntax error c\n"
       "prog.awd:2: defcommand \"i\" comanddesc=\"x\"\n"
       "prog.awd:2:                 ^\n"
       "prog.awd:2: hint: 'comanddesc' is no keyword; did you mean 'commanddesc'?\n"},
      {"a misspelt statement keyword", "package \"p\"\ndefcomand \"i\"\n",
       "prog.awd:2: syntax error d\n"
       "prog.awd:2: defcomand \"i\"\n"
       "prog.awd:2:  ^\n"
       "prog.awd:2: hint: 'defcomand' is no keyword; did you mean 'defcommand'?\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(load(c.awd));
    // Compares the whole output, so an additional message or a missing hint fails as well as a
    // wrong line number.
    EXPECT_EQ(err, c.report);
  }
}

// The editor's syntax and the fuzzers' dictionaries know every keyword of the language, the
// commands' too.
TEST(Keywords, AreInTheEditorSyntaxAndTheFuzzDictionaries) {
  const std::string vim = awtest::read_file(ARGWRIGHT_SOURCE_DIR "/contrib/vim/syntax/awd.vim");
  // Collects the words from all the keyword lines of the syntax file, so it does not matter which
  // highlight group a keyword is listed under.
  std::set<std::string> highlighted;
  std::istringstream lines(vim);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string syn, keyword, group;
    // Only lines of the form "syn keyword GROUP word..." count. Reading the first three words here
    // leaves the stream at the first keyword for the loop below; shorter lines fail the read and
    // are skipped.
    if (!(words >> syn >> keyword >> group) || syn != "syn" || keyword != "keyword") continue;
    for (std::string word; words >> word;) highlighted.insert(word);
  }
  const std::string dicts[] = {awtest::read_file(ARGWRIGHT_SOURCE_DIR "/fuzz/awd.dict"),
                               awtest::read_file(ARGWRIGHT_SOURCE_DIR "/fuzz/generator.dict")};
  // The check goes one way: each keyword of the language must be in all three files, but
  // additional words in them are accepted.
  for (const std::string &keyword : description_keywords()) {
    EXPECT_TRUE(highlighted.count(keyword)) << "awd.vim: " << keyword;
    // The quotes and the newline are part of the search, so that "option" is not found inside
    // "groupoption"; an entry must therefore end its line.
    for (const std::string &dict : dicts)
      EXPECT_NE(dict.find("\"" + keyword + "\"\n"), std::string::npos) << keyword;
  }
}

}  // namespace
