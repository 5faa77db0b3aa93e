// Every fragment template uses exactly the parameters its class passes, each once, checked
// while a rich description and one of many options are generated and the tool's notice is
// written (every fragment is rendered at least once).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "argwright.h"
#include "copyright.h"
#include "gm.h"
#include "model.h"
#include "model_view.h"
#include "parser.h"
#include "reader.h"
#include "scanner.h"
#include "skel.h"
#include "skels_build.h"

namespace {

std::string joined(const std::vector<std::string> &names) {
  std::string s;
  for (const std::string &n : names) s += (s.empty() ? "" : " ") + n;
  return s;
}

// What is wrong with a binding that passed these names to a fragment that uses those: a name
// not passed, passed but not used, or passed twice. Empty when nothing is.
std::string binding_faults(const skel_names &used, const skel_names &passed) {
  // A slot's text (its name without "generate_") passes the slot; it is not listed as a text
  // the fragment uses.
  std::vector<std::string> texts, slots = passed.slots;
  for (const std::string &text : passed.texts) {
    bool slot_text = false;
    for (const std::string &slot : used.slots) slot_text = slot_text || slot == "generate_" + text;
    if (slot_text)
      slots.push_back("generate_" + text);
    else
      texts.push_back(text);
  }
  std::sort(slots.begin(), slots.end());
  std::string faults;
  auto compare = [&](const char *kind, const std::vector<std::string> &uses,
                     const std::vector<std::string> &passes) {
    if (uses != passes)
      faults += std::string(kind) + " used: " + joined(uses) + "; passed: " + joined(passes) + "\n";
  };
  compare("texts", used.texts, texts);
  compare("flags", used.flags, passed.flags);
  compare("slots", used.slots, slots);
  compare("tables", used.tables, passed.tables);
  return faults;
}

TEST(Fragments, ABindingThatPassesANameTwiceOrMissesOneIsFaulty) {
  const skel_names used{{"a", "b"}, {"f"}, {"generate_s"}, {"t"}};
  EXPECT_EQ(binding_faults(used, {{"a", "b", "s"}, {"f"}, {}, {"t"}}), "");
  EXPECT_EQ(binding_faults(used, {{"a", "b"}, {"f"}, {"generate_s"}, {"t"}}), "");
  EXPECT_EQ(binding_faults(used, {{"a", "b", "s"}, {"f"}, {"generate_s"}, {"t"}}),
            "slots used: generate_s; passed: generate_s generate_s\n");
  EXPECT_EQ(binding_faults(used, {{"a", "b", "b"}, {"f"}, {"generate_s"}, {"t"}}), "texts used: a b; passed: a b b\n");
  EXPECT_EQ(binding_faults(used, {{"a", "b"}, {}, {"generate_s"}, {"t"}}), "flags used: f; passed: \n");
  EXPECT_EQ(binding_faults(used, {{"a", "b"}, {"f", "g"}, {"generate_s", "generate_s"}, {}}),
            "flags used: f; passed: f g\nslots used: generate_s; passed: generate_s generate_s\n"
            "tables used: t; passed: \n");
}

const char *const rich_awd = R"(package "p"
version "1"
purpose "purpose"
section "S" sectiondesc="d"
option "str" s "a string" string default="x" optional
option "num" n "ints" int multiple(1-3) default="2" optional
option "color" c "a color" enum values="red","blue" optional
option "flag" f "a flag" flag on env="P_FLAG"
option "secret" - "hidden" hidden optional details="more"
option "dep" - "depends" dependon="str" optional
option "req" - "required" string required
defgroup "g" required
groupoption "ga" - "in g" group="g"
groupoption "gb" - "in g" group="g" string multiple
defmode "m1"
defmode "m2"
modeoption "ma" - "mode a" mode="m1"
modeoption "mb" - "mode b" mode="m2"
text "trailing"
)";

// Reads the description into the model and completes it with the automatic options.
void load(Registry &model, const std::string &awd) {
  model = Registry();
  ReaderState reader;
  std::string text = awd;
  std::FILE *in = fmemopen(&text[0], text.size(), "r");
  reader.scanner.set_input(in);
  ASSERT_EQ(yyparse(reader.scanner, reader.parser, model), 0);
  std::fclose(in);
  std::unique_ptr<argwright_option> help;
  ASSERT_EQ(argwright_create_option(model, help, std::string("help"), 'h', std::string("Print help and exit"), 0, -1, 0,
                                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0),
            0);
  argwright_insert_option_front(model, std::move(help));
  std::unique_ptr<argwright_option> version;
  ASSERT_EQ(argwright_create_option(model, version, std::string("version"), 'V', std::string("Print version and exit"), 0,
                                    -1, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0),
            0);
  argwright_insert_option_front(model, std::move(version));
  canonize_vars(model);
}

void generate(const Registry &model, bool include_getopt) {
  GenerationSettings settings;
  settings.arg_struct_name = "args";
  settings.unnamed_options = std::string("FILES");
  settings.long_help = true;
  settings.conf_parser = settings.string_parser = true;
  settings.include_getopt = include_getopt;
  settings.command_line = "argwright";
  settings.required_marker = "(mandatory)";
  CmdlineParserCreator creator(ModelView(model), settings);
  std::string header, source;
  creator.generate_header_file(header);
  creator.generate_source(source);
}

TEST(Fragments, UseExactlyTheParametersOfTheirClass) {
  // Every render is checked: a binding may pass other names on another path.
  std::map<std::string, std::set<std::string>> seen;  // the faults of each fragment
  skel_set_render_hook([&](const char *name, const skel_names &used, const skel_names &passed) {
    std::set<std::string> &faults = seen[name];
    if (std::string f = binding_faults(used, passed); !f.empty()) faults.insert(f);
  });
  Registry model;
  load(model, rich_awd);
  for (bool getopt : {false, true}) generate(model, getopt);
  // Past the first options, the help pointers are set by functions of their own.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "option \"o" + std::to_string(i) + "\" - \"an option\" optional\n";
  load(model, many);
  generate(model, false);
  // A program built around commands: the structures and the help of its commands.
  {
    Registry commands;
    ReaderState reader;
    std::string text = "option \"root\" r \"a root\" string optional\ndefcommand \"install\" commanddesc=\"Install\"\n"
                       "option \"force\" f \"a flag\" flag off\n";
    std::FILE *in = fmemopen(&text[0], text.size(), "r");
    reader.scanner.set_input(in);
    ASSERT_EQ(yyparse(reader.scanner, reader.parser, commands), 0);
    std::fclose(in);
    ASSERT_EQ(complete_model(commands, CompletionSettings()), 0);
    generate(commands, false);
  }
  // The tool's own notice.
  copyright_gen_class notice;
  notice.years = "2026";
  std::ostringstream notice_text;
  notice.generate_copyright(notice_text, 0);
  skel_set_render_hook({});

  for (const auto &[name, faults] : seen)
    for (const std::string &fault : faults) ADD_FAILURE() << name << ": " << fault;
  // Every class of the generator was rendered.
  std::set<std::string> rendered;
  for (const auto &entry : seen) rendered.insert(entry.first);
  for (const char *name :
       {"header", "c_source", "option_arg", "given_field", "group_counter", "exit_failure", "custom_getopt_gen"})
    EXPECT_TRUE(rendered.count(name)) << name << " was not rendered";
  // And so was every fragment whose binding the build writes.
  for (const char *name : {ARGWRIGHT_SKEL_BINDINGS})
    EXPECT_TRUE(rendered.count(name)) << name << " was not rendered";
}

}  // namespace
