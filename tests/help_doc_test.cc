// The help document: its entries and their variants, the parts of option lines, the texts as
// printed, and wrapping that breaks where the C literals always broke.
#include "help_doc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model.h"
#include "model_view.h"
#include "reader.h"
#include "support.h"
#include "text_utils.h"

namespace {

class HelpDoc : public ::testing::Test {
 protected:
  // Reads and completes the description as the run does.
  HelpDocument load(const std::string &awd, const HelpSettings &settings = {}, bool no_auto = false) {
    model.reset();
    ReaderState reader;
    std::string text = awd;
    std::FILE *in = fmemopen(text.empty() ? const_cast<char *>("") : &text[0], text.size(), "r");
    EXPECT_EQ(read_description(reader, model, in), 0) << awd;
    std::fclose(in);
    CompletionSettings completion;
    completion.no_help = completion.no_version = no_auto;
    completion.strict_hidden = settings.strict_hidden;
    EXPECT_EQ(complete_model(model, completion), 0) << awd;
    return HelpDocument(ModelView(model), settings);
  }

  // The entries as "kind variants text" lines, variants as the letters p, f and d.
  static std::string show(const HelpDocument &doc) {
    static const char *const kinds[] = {"section", "sectiondesc", "group",   "mode",
                                        "leading", "option",      "details", "trailing"};
    std::string out;
    for (const HelpEntry &e : doc.entries()) {
      out += kinds[static_cast<int>(e.kind)];
      out += ' ';
      out += e.variants & HELP_PLAIN ? 'p' : '-';
      out += e.variants & HELP_FULL ? 'f' : '-';
      out += e.variants & HELP_DETAILED ? 'd' : '-';
      out += " [" + e.text + "]\n";
    }
    return out;
  }

  static const HelpEntry &entry(const HelpDocument &doc, HelpEntryKind kind, const std::string &long_name) {
    for (const HelpEntry &e : doc.entries())
      if (e.kind == kind && e.option && e.option->long_name == long_name) return e;
    static const HelpEntry none;
    ADD_FAILURE() << "no such entry for " << long_name;
    return none;
  }

  Registry model;
};

TEST_F(HelpDoc, EntriesBelongToTheVariantsThatShowThem) {
  HelpSettings settings;
  settings.required_marker = "(mandatory)";
  const HelpDocument doc = load(
      "section \"S\" sectiondesc=\"about S\"\n"
      "text \"before\"\n"
      "option \"alpha\" a \"Alpha\" string optional\n"
      "option \"secret\" - \"Secret\" optional hidden details=\"more\"\n"
      "text \"after\"\n"
      "defgroup \"G\" groupdesc=\"the group\"\n"
      "groupoption \"g\" - \"in G\" group=\"G\" hidden\n"
      "defmode \"M\"\n"
      "modeoption \"req\" r \"Req\" int mode=\"M\" required\n",
      settings);
  EXPECT_EQ(show(doc),
            "option pfd [  -h, --help           Print help and exit]\n"
            "option pfd [      --detailed-help  Print help, including all details and hidden options,\n"
            "                         and exit]\n"
            "option pfd [      --full-help      Print help, including hidden options, and exit]\n"
            "option pfd [  -V, --version        Print version and exit]\n"
            "section pfd [\nS:]\n"
            "sectiondesc pfd [  about S]\n"
            "leading pfd [before]\n"
            "option pfd [  -a, --alpha=STRING   Alpha]\n"
            "option -fd [      --secret         Secret]\n"
            "details --d [  more]\n"
            "trailing pfd [after]\n"
            // A group heading stands where its option stands, even when the option is hidden.
            "group pfd [\n Group: G\n  the group]\n"
            "option -fd [      --g              in G]\n"
            "mode pfd [\n Mode: M]\n"
            "option pfd [  -r, --req=INT        Req (mandatory)]\n");

  EXPECT_EQ(doc.description_column(), 23u);
  const std::vector<std::string> plain = doc.lines(HELP_PLAIN);
  ASSERT_EQ(plain.size(), 12u);
  EXPECT_EQ(plain[8], "after");
  // For every option, its own line in each variant.
  EXPECT_EQ(doc.option_lines(HELP_PLAIN), (std::vector<int>{0, 1, 2, 3, 7, -1, -1, 11}));
  EXPECT_EQ(doc.option_lines(HELP_DETAILED), (std::vector<int>{0, 1, 2, 3, 7, 8, 12, 14}));

  const HelpEntry &heading = entry(doc, HelpEntryKind::group_heading, "g");
  EXPECT_EQ(heading.name, "G");
  EXPECT_EQ(heading.body, "the group");
  EXPECT_TRUE(heading.hidden);
  const HelpEntry &section = entry(doc, HelpEntryKind::section_heading, "alpha");
  EXPECT_EQ(section.name, "S");
  EXPECT_EQ(section.body, "about S");
  EXPECT_EQ(entry(doc, HelpEntryKind::details, "secret").body, "more");
}

TEST_F(HelpDoc, OptionLinesKeepTheirParts) {
  HelpSettings settings;
  settings.required_marker = "(\\\"must\\\")";  // as the run passes --show-required=("must")
  const HelpDocument doc = load(
      "option \"alpha\" a \"Alpha \\\"quoted\\\"\" string typestr=\"NAME\" default=\"x\" values=\"x\",\"y\\\"z\" "
      "optional argoptional\n"
      "option \"flag\" f \"A flag\" flag on\n"
      "option \"count\" - \"Count\" int required\n",
      settings);
  const HelpEntry &alpha = entry(doc, HelpEntryKind::option_line, "alpha");
  EXPECT_EQ(alpha.parts.letter, 'a');
  EXPECT_EQ(alpha.parts.long_name, "alpha");
  EXPECT_EQ(alpha.parts.placeholder, "NAME");
  EXPECT_TRUE(alpha.parts.arg_optional);
  EXPECT_EQ(alpha.parts.description, "Alpha \"quoted\"");
  EXPECT_EQ(alpha.parts.default_text, "`x'");
  // The value's own escaped quote is a quote, as in the program's array of values.
  EXPECT_EQ(alpha.parts.possible_values, "\"x\", \"y\"z\"");
  EXPECT_EQ(alpha.parts.required_marker, "");
  EXPECT_EQ(alpha.text,
            "  -a, --alpha[=NAME]  Alpha \"quoted\"  (possible values=\"x\", \"y\"z\"\n"
            "                        default=`x')");

  const HelpEntry &flag = entry(doc, HelpEntryKind::option_line, "flag");
  EXPECT_EQ(flag.parts.placeholder, "");
  EXPECT_EQ(flag.parts.default_text, "on");
  const HelpEntry &count = entry(doc, HelpEntryKind::option_line, "count");
  EXPECT_EQ(count.parts.letter, 0);
  EXPECT_FALSE(count.parts.default_text.has_value());
  EXPECT_EQ(count.parts.required_marker, "(\"must\")");
  EXPECT_EQ(count.text, "      --count=INT     Count (\"must\")");
}

// A hidden option without texts opens no section in the plain help; there the next shown
// option opens it, without the line break that follows an option line in the others.
TEST_F(HelpDoc, SectionHeadingOfAHiddenOptionWaitsForTheNextShownOne) {
  const HelpDocument doc = load(
      "section \"A\"\noption \"a0\" - \"hidden\" optional hidden\n"
      "section \"B\"\noption \"b0\" - \"shown\" optional\n",
      {}, true);
  EXPECT_EQ(show(doc),
            "section -fd [A:]\n"
            "option -fd [      --a0  hidden]\n"
            "section p-- [B:]\n"
            "section -fd [\nB:]\n"
            "option pfd [      --b0  shown]\n");
  EXPECT_EQ(doc.lines(HELP_PLAIN), (std::vector<std::string>{"B:", "      --b0  shown"}));
}

TEST_F(HelpDoc, StrictHiddenShowsHiddenOptionsInNoVariant) {
  HelpSettings settings;
  settings.strict_hidden = true;
  const HelpDocument doc = load(
      "option \"a\" - \"shown\" optional details=\"da\"\noption \"b\" - \"hidden\" optional hidden "
      "details=\"db\"\n",
      settings);
  EXPECT_EQ(doc.lines(HELP_FULL), doc.lines(HELP_PLAIN));
  const std::vector<std::string> detailed = doc.lines(HELP_DETAILED);
  ASSERT_EQ(detailed.size(), 5u);
  EXPECT_EQ(detailed[4], "  da");
  EXPECT_EQ(doc.option_lines(HELP_DETAILED).back(), -1);
  EXPECT_EQ(HelpDocument::variant(true, false), HELP_FULL);
  EXPECT_EQ(HelpDocument::variant(false, true), HELP_DETAILED);
}

// The texts are printed with their escapes turned into characters, but laid out as their C
// literals: an escaped quote takes two columns. Rendered back as C, every text is the literal
// the wrapper writes.
TEST_F(HelpDoc, WrapsAsTheCLiteralsAndRendersBackToThem) {
  const std::string quoted = "\\\"q\\\" ";  // 6 columns in the literal, 4 printed
  std::string long_text;
  for (int i = 0; i < 13; ++i) long_text += quoted;  // 78 columns, 52 printed
  long_text += "end";
  const std::vector<std::string> texts = {
      long_text,
      "a\\\\nb, a backslash before n stays as written",
      "tab \\t, double \\\\ and a lone \\e",
      std::string(74, 'x') + " ab\\ " + std::string(10, 'y'),  // a break right after a backslash
      "line\nbreaks\r\nand a last one\n",
      "",
  };
  for (const std::string &value : texts) {
    SCOPED_TRACE(value);
    std::string awd_text;
    for (char c : value) awd_text += c == '\n' ? std::string("\\n") : std::string(1, c);
    const HelpDocument doc = load("text \"" + awd_text + "\"\noption \"o\" - \"" + awd_text + "\" optional\n");
    ASSERT_EQ(model.argwright_options.back()->leading_text, value);
    std::string literal;
    wrap_text(literal, 0, 0, value);
    literal = awtest::breaks_as_escapes(literal);
    const HelpEntry &text = entry(doc, HelpEntryKind::leading_text, "o");
    EXPECT_EQ(c_help_literal(text.text), literal);
    std::string line = "      --o";
    line.append(doc.description_column() - line.size(), ' ');
    wrap_text(line, doc.description_column(), 2, value);
    line = awtest::breaks_as_escapes(line);
    EXPECT_EQ(c_help_literal(entry(doc, HelpEntryKind::option_line, "o").text), line);
  }
  // The long text breaks before its last word although it would fit in print.
  const HelpDocument doc = load("text \"" + long_text + "\"\noption \"o\" - \"d\" optional\n");
  std::string printed;
  for (int i = 0; i < 13; ++i) printed += "\"q\" ";
  printed.pop_back();
  EXPECT_EQ(entry(doc, HelpEntryKind::leading_text, "o").text, printed + "\nend");
}

TEST_F(HelpDoc, UsageAndTheOtherTexts) {
  HelpSettings settings;
  settings.long_help = true;
  settings.unnamed_options = "FILE\\\"S";
  const HelpDocument doc = load(
      "package \"p\\\"kg\"\npurpose \"The \\\"purpose\\\"\\nsecond line\"\ndescription \"Desc\"\n"
      "defmode \"m\"\noption \"req\" r \"Req\" int required\noption \"opt\" - \"Opt\" optional\n"
      "option \"hid\" - \"Hid\" optional hidden\nmodeoption \"mo\" - \"Mo\" mode=\"m\" required\n",
      settings);
  EXPECT_EQ(doc.usage(),
            "p\"kg -rINT|--req=INT [-h|--help] [--full-help] [-V|--version] [--opt]\n"
            "         [FILE\"S]...\n"
            "  or : p\"kg --mo");
  EXPECT_EQ(doc.purpose(), "The \"purpose\"\nsecond line");
  EXPECT_EQ(doc.description(), "Desc");
  EXPECT_EQ(doc.versiontext(), "");

  // A usage text of the description replaces all of it.
  EXPECT_EQ(load("usage \"p [-a] \\\"NAME\\\"\"\noption \"a\" a \"x\" optional\n").usage(), "p [-a] \"NAME\"");
  EXPECT_EQ(load("option \"a\" a \"x\" optional\n").usage(), " [OPTIONS]...");
}

}  // namespace
