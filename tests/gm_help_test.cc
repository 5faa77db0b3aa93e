// Help lists, help arrays and help pointers of the generator, on models filled by the
// description parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "argwright.h"
#include "cmdline.h"
#include "gm.h"
#include "model.h"
#include "model_view.h"
#include "parser.h"
#include "reader.h"
#include "scanner.h"
#include "support.h"

namespace {

// Choices that load and creator must both be given alike: load decides which automatic options
// enter the model, creator tells the generator about the same choice.
struct Settings {
  bool no_auto = false;  // --no-help and --no-version
  bool strict_hidden = false;
};

// Fixture that holds one model at a time. A test calls load first and then creator, which views
// the model load has just filled.
class HelpText : public ::testing::Test {
 protected:
  // Reads the description and completes the model as the run sequence does; returns the
  // parser's messages (empty on success).
  std::string load(const std::string &awd, const Settings &s = {}) {
    // A test may load many descriptions in turn, so nothing of the previous model or reader state
    // may remain.
    model = Registry();
    reader.reset();
    // fmemopen takes a writable buffer and reads from it directly, so this copy has to live until
    // the stream is closed.
    std::string buffer = awd;
    std::FILE *in = fmemopen(buffer.empty() ? const_cast<char *>("") : &buffer[0], buffer.size(), "r");
    reader.scanner.set_input(in);
    const int rc = yyparse(reader.scanner, reader.parser, model);
    std::fclose(in);
    if (rc != 0) return "the description is refused (see its message)";
    set_default_required_properties(model);
    // The automatic options are created next; without this reset the description's last section
    // would still be the current one while they are made.
    model.current_section.reset();
    // Each automatic option is put at the front, so they end up in the reverse of the order added
    // here: help, detailed-help, full-help, version. The expected lists below rely on that order.
    if (!s.no_auto) {
      add_automatic("version", 'V', "Print version and exit");
      // With strict hiding there is no full list to print, so --full-help is not added even when
      // hidden options exist.
      if (!s.strict_hidden && ModelView(model).has_hidden_options())
        add_automatic("full-help", 0, "Print help, including hidden options, and exit");
      if (ModelView(model).has_options_with_details(s.strict_hidden))
        add_automatic("detailed-help", 0, "Print help, including all details and hidden options, and exit");
      add_automatic("help", 'h', "Print help and exit");
    }
    // A text statement after the last option has no following option to belong to, so it becomes
    // the trailing text of the last one. The automatic options went to the front, so back() is
    // still the description's own last option if it has any.
    if (model.current_text && !model.argwright_options.empty()) {
      model.argwright_options.back()->trailing_text = model.current_text;
      argwright_set_text(model, std::nullopt);
    }
    // Comes last so that the automatic options get their variable names too: full-help, for
    // example, becomes full_help in the generated field full_help_help.
    canonize_vars(model);
    return "";
  }

  void add_automatic(const char *name, char letter, const char *description) {
    std::unique_ptr<argwright_option> opt;
    // A letter of 0 is passed as '-', which gives an option without a short form. A failed
    // assertion here leaves add_automatic alone; load goes on, but the test is marked as failed.
    ASSERT_EQ(
        argwright_create_option(model, opt, std::string(name), letter ? letter : '-', std::string(description), 0, -1, 0,
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0),
        0);
    argwright_insert_option_front(model, std::move(opt));
  }

  std::unique_ptr<CmdlineParserCreator> creator(const Settings &s = {}) {
    GenerationSettings settings;
    settings.arg_struct_name = "info";
    settings.no_help = settings.no_version = s.no_auto;
    settings.strict_hidden = s.strict_hidden;
    settings.command_line = "argwright";
    return std::make_unique<CmdlineParserCreator>(ModelView(model), settings);
  }

  Registry model;
  ReaderState reader;
};

// The part of a generated source that holds the help arrays.
std::string help_arrays(CmdlineParserCreator &gen) {
  std::string source;
  gen.generate_source(source);
  // Starts after the line of the description constant: the search finds that line's end, and
  // adding 2 steps over the line break and the empty line behind it.
  const size_t from = source.find("\n", source.find("const char *info_description = ")) + 2;
  const size_t to = source.find("typedef enum");
  // On a failed search the whole source is returned, so that the comparison in the test shows what
  // was generated instead.
  if (to == std::string::npos || from >= to) return "not found in:\n" + source;
  std::string arrays = source.substr(from, to - from);
  while (!arrays.empty() && arrays.back() == '\n') arrays.pop_back();
  // The trailing empty lines are cut and one line break is put back, so each expected text ends in
  // a single one.
  return arrays + "\n";
}

// The statements of the source's init_args_info that set help pointers and bounds, without
// their indentation.
std::string init_args_info(CmdlineParserCreator &gen) {
  std::string source;
  gen.generate_source(source);
  // The line break and brace in the search text pick the definition of the function, not a
  // declaration or a call of it.
  std::istringstream lines(source.substr(source.find("init_args_info(struct info *args_info)\n{\n")));
  std::string line, statements;
  // Lines before the first assignment, such as the calls that fill the help arrays, are skipped.
  // The first other line after the assignments ends the block, so later uses of args_info in the
  // source are not collected.
  while (std::getline(lines, line))
    if (line.rfind("  args_info->", 0) == 0)
      statements += line.substr(2) + "\n";
    else if (!statements.empty())
      break;
  return statements;
}

TEST_F(HelpText, ArraysTakeTheFormOfTheListsThatExist) {
  struct Case {
    const char *what;
    std::string awd;
    Settings settings;
    std::string arrays;
  } cases[] = {
      {"neither hidden options nor details: one initialised list",
       "option \"a\" a \"x\" optional\n",
       {},
       "const char *info_help[] = {\n"
       "  \"  -h, --help     Print help and exit\",\n"
       "  \"  -V, --version  Print version and exit\",\n"
       "  \"  -a, --a        x\",\n"
       "  NULL\n"
       "};\n"},
      {"hidden options: the plain list assigned from the full one",
       "option \"a\" a \"x\" optional hidden\noption \"b\" b \"y\" optional\n",
       {},
       "const char *info_full_help[] = {\n"
       "  \"  -h, --help       Print help and exit\",\n"
       "  \"      --full-help  Print help, including hidden options, and exit\",\n"
       "  \"  -V, --version    Print version and exit\",\n"
       "  \"  -a, --a          x\",\n"
       "  \"  -b, --b          y\",\n"
       "  NULL\n"
       "};\n\n"
       "static void\ninit_help_array(void)\n{\n"
       "  info_help[0] = info_full_help[0];\n"
       "  info_help[1] = info_full_help[1];\n"
       "  info_help[2] = info_full_help[2];\n"
       "  info_help[3] = info_full_help[4];\n"
       "  info_help[4] = NULL; \n"
       "  }\n\n"
       "const char *info_help[5];\n"},
      {"details: the plain list assigned from the detailed one",
       "option \"a\" a \"x\" optional details=\"more\"\n",
       {},
       "const char *info_detailed_help[] = {\n"
       "  \"  -h, --help           Print help and exit\",\n"
       "  \"      --detailed-help  Print help, including all details and hidden options,\\n                       "
       "  and exit\",\n"
       "  \"  -V, --version        Print version and exit\",\n"
       "  \"  -a, --a              x\",\n"
       "  \"  more\",\n"
       "  NULL\n"
       "};\n\n"
       "static void\ninit_help_array(void)\n{\n"
       "  info_help[0] = info_detailed_help[0];\n"
       "  info_help[1] = info_detailed_help[1];\n"
       "  info_help[2] = info_detailed_help[2];\n"
       "  info_help[3] = info_detailed_help[3];\n"
       "  info_help[4] = NULL; \n"
       "  }\n\n"
       "const char *info_help[5];\n"},
      {"both: the full and the plain list assigned from the detailed one",
       "option \"a\" a \"x\" optional hidden\noption \"b\" b \"y\" optional details=\"more\"\n",
       {},
       "const char *info_detailed_help[] = {\n"
       "  \"  -h, --help           Print help and exit\",\n"
       "  \"      --detailed-help  Print help, including all details and hidden options,\\n                       "
       "  and exit\",\n"
       "  \"      --full-help      Print help, including hidden options, and exit\",\n"
       "  \"  -V, --version        Print version and exit\",\n"
       "  \"  -a, --a              x\",\n"
       "  \"  -b, --b              y\",\n"
       "  \"  more\",\n"
       "  NULL\n"
       "};\n\n"
       "static void\ninit_full_help_array(void)\n{\n"
       "  info_full_help[0] = info_detailed_help[0];\n"
       "  info_full_help[1] = info_detailed_help[1];\n"
       "  info_full_help[2] = info_detailed_help[2];\n"
       "  info_full_help[3] = info_detailed_help[3];\n"
       "  info_full_help[4] = info_detailed_help[4];\n"
       "  info_full_help[5] = info_detailed_help[5];\n"
       "  info_full_help[6] = NULL; \n"
       "  }\n\n"
       "const char *info_full_help[7];\n\n"
       "static void\ninit_help_array(void)\n{\n"
       "  info_help[0] = info_detailed_help[0];\n"
       "  info_help[1] = info_detailed_help[1];\n"
       "  info_help[2] = info_detailed_help[2];\n"
       "  info_help[3] = info_detailed_help[3];\n"
       "  info_help[4] = info_detailed_help[5];\n"
       "  info_help[5] = NULL; \n"
       "  }\n\n"
       "const char *info_help[6];\n"},
      {"strict hidden: no full list, hidden options nowhere",
       "option \"a\" a \"x\" optional hidden details=\"hidden more\"\noption \"b\" b \"y\" optional "
       "details=\"more\"\n",
       {false, true},
       "const char *info_detailed_help[] = {\n"
       "  \"  -h, --help           Print help and exit\",\n"
       "  \"      --detailed-help  Print help, including all details and hidden options,\\n                       "
       "  and exit\",\n"
       "  \"  -V, --version        Print version and exit\",\n"
       "  \"  -b, --b              y\",\n"
       "  \"  more\",\n"
       "  NULL\n"
       "};\n\n"
       "static void\ninit_help_array(void)\n{\n"
       "  info_help[0] = info_detailed_help[0];\n"
       "  info_help[1] = info_detailed_help[1];\n"
       "  info_help[2] = info_detailed_help[2];\n"
       "  info_help[3] = info_detailed_help[3];\n"
       "  info_help[4] = NULL; \n"
       "  }\n\n"
       "const char *info_help[5];\n"},
      {"no options at all: the lists hold only their end",
       "",
       {true, false},
       "const char *info_help[] = {\n  NULL\n};\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(load(c.awd, c.settings), "");
    auto gen = creator(c.settings);
    EXPECT_EQ(help_arrays(*gen), c.arrays);
  }
}

TEST_F(HelpText, InitArgsInfoFillsTheArraysFirst) {
  ASSERT_EQ(load("option \"a\" a \"x\" optional hidden\noption \"b\" b \"y\" optional details=\"more\"\n"), "");
  auto gen = creator();
  std::string source;
  gen->generate_source(source);
  // One search text spans the function's head, both filling calls and the first pointer, so it
  // also fixes their order with nothing between them.
  EXPECT_NE(
      source.find("init_args_info(struct info *args_info)\n{\n  init_full_help_array();\n  init_help_array();\n"
                  "  args_info->help_help = info_detailed_help[0] ;\n"),
      std::string::npos);
  EXPECT_EQ(init_args_info(*gen),
            "args_info->help_help = info_detailed_help[0] ;\n"
            "args_info->detailed_help_help = info_detailed_help[1] ;\n"
            "args_info->full_help_help = info_detailed_help[2] ;\n"
            "args_info->version_help = info_detailed_help[3] ;\n"
            "args_info->a_help = info_detailed_help[4] ;\n"
            "args_info->b_help = info_detailed_help[5] ;\n");
}

// The expected texts lack the leading "Usage: ", which is not part of what generate_usage_string
// returns. In the long form the automatic options appear as well, and --full-help is among them
// because the option hid is hidden.
TEST_F(HelpText, UsageLine) {
  struct Case {
    const char *what;
    std::string awd;
    bool long_help;
    opt_text unnamed;
    std::string usage;
  } cases[] = {
      {"short form with the package", "package \"p\"\noption \"a\" a \"x\" optional\n", false, std::nullopt,
       "p [OPTIONS]..."},
      {"short form without a package: the program puts its package first", "option \"a\" a \"x\" optional\n",
       false, std::string("FILE"), " [OPTIONS]... [FILE]..."},
      {"a usage text replaces everything, wrapped from column 0",
       "package \"p\"\nusage \"p [-a] NAME\\nor p -b\"\noption \"a\" a \"x\" optional\n", true, std::nullopt,
       "p [-a] NAME\\nor p -b"},
      {"long form: required first; an optional argument shown as required; hidden and mode options left out",
       "package \"p\"\ndefmode \"m\"\noption \"opt\" o \"x\" int argoptional optional\noption \"req\" - \"y\" "
       "string typestr=\"V\" required\noption \"hid\" - \"z\" required hidden\nmodeoption \"mo\" - \"w\" "
       "mode=\"m\" "
       "required\n",
       true, std::nullopt, "p --req=V [-h|--help] [--full-help] [-V|--version] [-oINT|--opt=INT]\\n  or : p --mo"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(load(c.awd), "");
    // The settings are built here because creator has no way to pass the unnamed options or the
    // long form.
    GenerationSettings settings;
    settings.arg_struct_name = "info";
    settings.unnamed_options = c.unnamed;
    settings.long_help = c.long_help;
    settings.command_line = "argwright";
    CmdlineParserCreator gen(ModelView(model), settings);
    EXPECT_EQ(gen.generate_usage_string(), c.usage);
  }
}

// The help lines as printed: the two escape pairs turned into their characters.
std::string printed(const std::string &line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    // Any other backslash, including one at the very end of the line, is kept as it stands. The
    // length test keeps the look at the next character inside the line.
    if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == '"')) {
      out += line[i + 1] == 'n' ? '\n' : '"';
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

// The tool's own description gives the tool's own help lines (which tests/cmdline_test.cc
// holds against the expected text).
TEST_F(HelpText, ToolsOwnDescriptionGivesItsOwnLists) {
  ASSERT_EQ(load(awtest::read_file(ARGWRIGHT_SOURCE_DIR "/src/tools/cmdline.awd")), "");
  model.argwright_package = std::string("argwright");  // the build gives the tool's package name
  auto gen = creator();
  struct argwright_args_info own;
  // The contents of own are not compared. The call is needed because a parser with details has its
  // plain help array filled at run time by init_args_info, so the array must not be read before
  // the parser is initialised.
  cmdline_parser_init(&own);
  for (bool detailed : {false, true}) {
    SCOPED_TRACE(detailed ? "detailed" : "plain");
    const char **expected = detailed ? argwright_args_info_detailed_help : argwright_args_info_help;
    // The same flag is passed twice: the detailed list shows hidden options and details, the plain
    // one neither.
    const HelpList list = gen->generate_help_option_list(detailed, detailed);
    size_t n = 0;
    while (expected[n]) ++n;
    // Fixed counts of lines, not of options, since a details text takes a line too. They have to
    // be changed along with the help texts of cmdline.awd.
    EXPECT_EQ(n, detailed ? 53u : 45u);
    // Fatal, because the loop below uses n as the bound for both arrays.
    ASSERT_EQ(list.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(printed(list[i]), expected[i]) << i;
  }
  EXPECT_EQ(printed(gen->generate_purpose()), argwright_args_info_purpose);
  EXPECT_EQ("Usage: " + gen->generate_usage_string(), argwright_args_info_usage);
  cmdline_parser_free(&own);
}

// ---------------------------------------------------------------------------------------
// Every arrangement of a few options: the array fillers reproduce the plain and full lists
// from the larger array, the headings follow the list rules, and every help pointer points at
// its option's own line.

// What a filler's assignments put into its array, given the lines of the source array:
// "t[j] = s[i];" takes line i, "t[j] = \"...\";" a line of its own, "t[n] = NULL; " ends it.
// The statements of a function of the generated source without arguments, up to the end of
// the source ("" when it has no such function): filled reads them up to the NULL.
std::string function_body(const std::string &source, const std::string &name) {
  // The leading line break and the "(void)" with its brace match the definition alone; a call such
  // as "  init_help_array();" does not fit.
  const size_t start = source.find("\n" + name + "(void)\n{\n");
  return start == std::string::npos ? "" : source.substr(start);
}

HelpList filled(const std::string &statements, const HelpList &source) {
  HelpList out;
  std::istringstream in(statements);
  std::string statement;
  while (std::getline(in, statement)) {
    // Passes over the function's head, its brace and empty lines, none of which holds an
    // assignment.
    const size_t eq = statement.find(" = ");
    if (eq == std::string::npos) continue;
    const std::string value = statement.substr(eq + 3);
    // The text runs on to the end of the source, so without this stop the assignments of later
    // functions would be taken as lines of the array.
    if (value.rfind("NULL;", 0) == 0) break;
    if (value[0] == '"') {
      // A value such as "abc"; has three characters around its text: the opening quote, the
      // closing quote and the semicolon.
      out.push_back(value.substr(1, value.size() - 3));
      continue;
    }
    // For "info_full_help[4];" the number is read from just after the bracket and stops at the
    // closing one, giving 4.
    const size_t i = std::stoul(value.substr(value.find('[') + 1));
    // An index that is too large becomes a readable text that matches no help line, so the
    // comparison fails with a report and nothing is read past the end.
    out.push_back(i < source.size() ? source[i] : "(index " + std::to_string(i) + " past the source)");
  }
  return out;
}

std::string show(const HelpList &list) {
  std::string out;
  for (const std::string &line : list) out += "[" + line + "]\n";
  return out;
}

// One option of an arrangement. description turns it into statements and check works out from the
// same values what the lists must show.
struct Attributes {
  bool hidden;
  int section;  // 0: no section statement, 1: "A", 2: "B"
  int kind;     // 0: option, 1: group option, 2: mode option
  int extra;    // 0: none, 1: details, 2: text after the statement, 3: text before it
};

// The group and the mode are declared before any option names them. Each option carries its index
// in its name and texts: section 1, kind 0 and extra 1 at index 0 give section "A" and then option
// "o0" - "d0" optional details="more 0".
std::string description(const std::vector<Attributes> &options) {
  std::string awd = "defgroup \"G\"\ndefmode \"M\"\n";
  for (size_t i = 0; i < options.size(); ++i) {
    const Attributes &a = options[i];
    const std::string n = std::to_string(i);
    // Without a section statement the option stays in the section of the options before it, which
    // check allows for.
    if (a.section) awd += std::string("section \"") + (a.section == 1 ? "A" : "B") + "\"\n";
    if (a.extra == 3) awd += "text \"before " + n + "\"\n";
    awd += a.kind == 0 ? "option" : a.kind == 1 ? "groupoption" : "modeoption";
    awd += " \"o" + n + "\" - \"d" + n + "\"";
    // Group options are written without the word optional; they take a group instead.
    if (a.kind == 0 || a.kind == 2) awd += " optional";
    if (a.kind == 1) awd += " group=\"G\"";
    if (a.kind == 2) awd += " mode=\"M\"";
    if (a.hidden) awd += " hidden";
    if (a.extra == 1) awd += " details=\"more " + n + "\"";
    awd += "\n";
    if (a.extra == 2) awd += "text \"after " + n + "\"\n";
  }
  return awd;
}

class Arrangements : public HelpText {
 protected:
  // Checks one arrangement; returns a failure report or "".
  std::string check(const std::vector<Attributes> &options, const Settings &s) {
    const std::string awd = description(options);
    const std::string err = load(awd, s);
    if (!err.empty()) return awd + err;
    auto gen = creator(s);
    // The first argument asks for hidden options, the second for details.
    const HelpList plain = gen->generate_help_option_list(false, false);
    const HelpList full = gen->generate_help_option_list(true, false);
    const HelpList detailed = gen->generate_help_option_list(true, true);
    const bool has_hidden = gen->has_hidden(), has_details = gen->has_details();
    // The same choice the generator makes for the array it writes out in full. The result refers
    // to one of the three lists and is no copy, so comparing addresses below tells whether the
    // plain list is itself the largest.
    const HelpList &largest = has_details ? detailed : has_hidden ? full : plain;
    std::string report;
    std::string source;
    gen->generate_source(source);
    if (&largest != &plain && filled(function_body(source, "init_help_array"), largest) != plain)
      report += "the plain array is not the plain list\n";
    if (has_hidden && has_details && filled(function_body(source, "init_full_help_array"), detailed) != full)
      report += "the full array is not the full list\n";

    // A section heading opens with a line break exactly when an option line of its own list
    // stands before it.
    for (const HelpList *list : {&plain, &full, &detailed}) {
      bool option_before = false;
      for (const std::string &line : *list) {
        // An option line starts with "  -" when it has a short form and with six spaces and "--"
        // when it has none. Details and other texts match neither.
        if (line.rfind("  -", 0) == 0 || line.rfind("      --", 0) == 0) option_before = true;
        // Help lines hold a line break as the two characters backslash and n, so a heading that is
        // not the first block starts with those two.
        if (line.size() > 1 && line.back() == ':' && (line.rfind("\\n", 0) == 0) != option_before)
          report += "heading " + line + " has the wrong form\n";
      }
    }

    // The plain list shows exactly the options that are not hidden, each after the heading
    // of its own section.
    size_t i = 0;
    std::string section;
    for (const std::string &line : plain) {
      // Takes the bare name from a heading: "\nA:" has 4 characters in this form and loses 2 in
      // front and 1 behind, while "A:" loses the colon alone; both give "A".
      if (line.size() > 1 && line.back() == ':')
        section = line.substr(line[0] == '\\' ? 2 : 0, line.size() - 1 - (line[0] == '\\' ? 2 : 0));
      // The prefix is nine characters long, so the option's index starts at position 9. No
      // automatic option has a name that starts with o, so their lines are passed over.
      if (line.rfind("      --o", 0) != 0) continue;
      const size_t n = std::stoul(line.substr(9));
      while (i < options.size() && options[i].hidden) ++i;
      // i is the next option that should appear once hidden ones are skipped, so a missing,
      // repeated or swapped line shows up as a difference from n.
      if (i != n) report += "option line o" + std::to_string(n) + " out of place\n";
      int sec = 0;
      // The last section statement up to option n counts, even when it was written before a hidden
      // option. If there was none, sec stays 0 and no heading is asked for.
      for (size_t k = 0; k <= n; ++k)
        if (options[k].section) sec = options[k].section;
      if (sec && section != (sec == 1 ? "A" : "B"))
        report += "o" + std::to_string(n) + " under the wrong heading\n";
      ++i;
    }
    while (i < options.size() && options[i].hidden) ++i;
    // A list that ends too early leaves i at a visible option that was not seen.
    if (i != options.size()) report += "an option line is missing\n";

    // Help pointers: the index of each option's own line, or 0 for none.
    const std::string array = has_details ? "info_detailed_help[" : has_hidden ? "info_full_help[" : "info_help[";
    std::istringstream pointers(init_args_info(*gen));
    std::string pointer;
    for (const auto &opt : model.argwright_options) {
      // The pointer statements come in the order of the model's options, automatic ones included,
      // so one line is read for each option.
      std::getline(pointers, pointer);
      const std::string start = "args_info->" + *opt->var_name + "_help = ";
      if (pointer.rfind(start, 0) != 0) {
        report += "bad pointer statement " + pointer + "\n";
        continue;
      }
      const std::string target = pointer.substr(start.size());
      // With strict hiding a hidden option is in no list, so its pointer has no line to refer to
      // and must be NULL.
      if (opt->is_hidden && s.strict_hidden) {
        if (target != "NULL ;") report += "pointer of a hidden option: " + pointer + "\n";
        continue;
      }
      // The space after the name keeps a longer name with the same start from matching. It can be
      // counted on because no option in these arrangements takes an argument.
      const std::string part = (opt->short_name ? std::string("  -") + opt->short_name + ", " : "      ") + "--" +
                               *opt->long_name + " ";
      // A target outside the expected array, NULL included, is given the index just past the list,
      // which the next test reports as a failure.
      const size_t index = target.rfind(array, 0) == 0 ? std::stoul(target.substr(array.size())) : largest.size();
      if (index >= largest.size() || largest[index].rfind(part, 0) != 0)
        report += "pointer off its line: " + pointer + "\n";
    }

    // A failure names everything needed to repeat it: the description, the settings and both
    // lists.
    return report.empty()
               ? ""
               : awd + (s.no_auto ? "(no automatic options)" : "") + (s.strict_hidden ? "(strict hidden)" : "") +
                     "\n" + report + "plain:\n" + show(plain) + "larger:\n" + show(largest);
  }

  // Runs check over every combination of the given choices for count options.
  void all(size_t count, const std::vector<int> &kinds, const std::vector<int> &extras) {
    // Two values of hidden and three sections, times the kinds and extras asked for: the
    // two-option test has 2 * 3 * 3 * 4 = 72 choices for each option.
    std::vector<Attributes> choices;
    for (bool hidden : {false, true})
      for (int section : {0, 1, 2})
        for (int kind : kinds)
          for (int extra : extras) choices.push_back({hidden, section, kind, extra});
    size_t total = 1;
    for (size_t k = 0; k < count; ++k) total *= choices.size();
    int failures = 0;
    // The limit keeps a general fault from flooding the output. It is tested between arrangements,
    // so the four settings of one arrangement are still run to the end.
    for (size_t code = 0; code < total && failures < 3; ++code) {
      std::vector<Attributes> options;
      // Reads code as a number with one digit for each option, in the base of the number of
      // choices. With 72 choices, code 145 is 2 * 72 + 1: the first option takes choice 1, visible
      // with details, and the second takes choice 2.
      for (size_t k = 0, rest = code; k < count; ++k, rest /= choices.size())
        options.push_back(choices[rest % choices.size()]);
      for (bool no_auto : {false, true})
        for (bool strict : {false, true}) {
          const std::string report = check(options, {no_auto, strict});
          if (!report.empty()) {
            ADD_FAILURE() << report;
            ++failures;
          }
        }
    }
  }
};

// 72 * 72 = 5184 arrangements, each checked under four settings.
TEST_F(Arrangements, TwoOptionsWithEveryKindOfNeighbour) { all(2, {0, 1, 2}, {0, 1, 2, 3}); }

// A third option multiplies the work, so the choices are kept to 2 * 3 * 2 = 12, which gives 1728
// arrangements. There are no details here, so the larger array is the full list.
TEST_F(Arrangements, ThreeOptionsInSectionsAndGroups) { all(3, {0, 1}, {0}); }

}  // namespace
