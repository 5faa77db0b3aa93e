// Option model: registry operations, option checks, clash rules and release.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "argsdef.h"
#include "tool_shared.h"
#include "model.h"
#include "model_view.h"
#include "reader.h"

namespace {

// googletest builds a new fixture object for each test, so the registry below starts empty every
// time and nothing a test adds can reach the next one.
class Model : public ::testing::Test {
 protected:
  // Gives a record that belongs to no model yet. The description is filled in because
  // argwright_check_option refuses a record without one, so a test that starts from here fails
  // only on what it changes itself. A letter of 0 stands for no short option.
  static std::unique_ptr<argwright_option> record(const std::string &name, char letter = 0) {
    auto opt = std::make_unique<argwright_option>();
    opt->long_name = name;
    opt->short_name = letter;
    opt->description = "desc";
    return opt;
  }

  // For options that must go in without a clash. The ASSERT inside leaves only this helper when it
  // fails: the test is marked as failed but goes on running after the call.
  void add(const std::string &name, char letter = 0) {
    auto opt = record(name, letter);
    ASSERT_EQ(argwright_add_option(model, opt), 0);
  }

  Registry model;
};

// One row of the table below: fill spoils (or completes) a record that would pass, the two flags
// go to argwright_check_option as they are, and code is the result expected. The text in what is
// printed on a mismatch, as the rows have no other name.
struct CheckCase {
  const char *what;
  std::function<void(argwright_option &)> fill;
  bool group_option;
  bool mode_option;
  int code;
};

// The group and the mode are registered first, so that rows naming "grp" or "md" get past the
// lookup and show the rule they are meant for, while "nope" shows the lookup failing. The rows
// share one model, but their records are checked and never added, so the repeated name "name"
// cannot clash.
TEST_F(Model, CheckOptionResultCodes) {
  ASSERT_EQ(argwright_add_group(model, "grp", std::nullopt, 0), 0);
  ASSERT_EQ(argwright_add_mode(model, "md", std::string("mode desc")), 0);
  const CheckCase cases[] = {
      {"plain option", [](argwright_option &) {}, false, false, 0},
      {"empty long name", [](argwright_option &o) { o.long_name = ""; }, false, false, ARGWRIGHT_BUG_FOUND},
      {"no description", [](argwright_option &o) { o.description.reset(); }, false, false, ARGWRIGHT_BUG_FOUND},
      {"named help", [](argwright_option &o) { o.long_name = "help"; }, false, false, ARGWRIGHT_HELP_REDEFINED},
      {"named version", [](argwright_option &o) { o.long_name = "version"; }, false, false,
       ARGWRIGHT_VERSION_REDEFINED},
      {"group on plain option", [](argwright_option &o) { o.group_name = "grp"; }, false, false,
       ARGWRIGHT_GROUP_NOT_GROUPOPTION},
      {"group option without group", [](argwright_option &) {}, true, false, ARGWRIGHT_MISSING_GROUP},
      {"undefined group", [](argwright_option &o) { o.group_name = "nope"; }, true, false,
       ARGWRIGHT_GROUP_UNDEFINED},
      {"mode on plain option", [](argwright_option &o) { o.mode_name = "md"; }, false, false,
       ARGWRIGHT_MODE_NOT_MODEOPTION},
      {"mode option without mode", [](argwright_option &) {}, false, true, ARGWRIGHT_MISSING_MODE},
      {"undefined mode", [](argwright_option &o) { o.mode_name = "nope"; }, false, true, ARGWRIGHT_MODE_UNDEFINED},
      {"flag without state", [](argwright_option &o) { o.kind = ARG_FLAG; }, false, false,
       ARGWRIGHT_NOT_GIVEN_FLAG_DEFAULT},
      {"flag with default",
       [](argwright_option &o) {
         o.kind = ARG_FLAG;
         // The state is given here, so the result cannot be the one for a flag without a state: it
         // is the textual default that a flag may not have.
         o.flag_default = 1;
         o.default_value = "1";
       },
       false, false, ARGWRIGHT_NOT_REQUESTED_TYPE},
      {"flag marked required",
       [](argwright_option &o) {
         o.kind = ARG_FLAG;
         // Zero is a state like 1, not a missing one: the row expects the refusal for the required
         // mark, not ARGWRIGHT_NOT_GIVEN_FLAG_DEFAULT.
         o.flag_default = 0;
         o.required_explicit = true;
       },
       false, false, ARGWRIGHT_NOT_REQUESTED_TYPE},
      {"flag in a group",
       [](argwright_option &o) {
         o.kind = ARG_FLAG;
         o.flag_default = 0;
         // The group exists and the row passes group_option as true, so the group rules are met
         // and the refusal comes from the flag kind alone.
         o.group_name = "grp";
       },
       true, false, ARGWRIGHT_NOT_REQUESTED_TYPE},
      {"string with flag state",
       [](argwright_option &o) {
         o.kind = ARG_STRING;
         o.flag_default = 1;
       },
       false, false, ARGWRIGHT_NOT_REQUESTED_TYPE},
      {"enum without values", [](argwright_option &o) { o.kind = ARG_ENUM; }, false, false,
       ARGWRIGHT_NOT_VALID_SPECIFICATION},
      {"hexadecimal int default",
       [](argwright_option &o) {
         o.kind = ARG_INT;
         o.default_value = "0x1F";
       },
       false, false, 0},
      {"empty int default",
       [](argwright_option &o) {
         o.kind = ARG_INT;
         // An empty default passes for a number, although it holds no digit.
         o.default_value = "";
       },
       false, false, 0},
      {"short default out of range accepted",
       [](argwright_option &o) {
         o.kind = ARG_SHORT;
         // The value is far above 32767, the top of a 16-bit short, and still passes: the check
         // looks at the form of the number, not at its range.
         o.default_value = "99999999";
       },
       false, false, 0},
      {"digits then letters",
       [](argwright_option &o) {
         o.kind = ARG_INT;
         // The whole text has to be a number: the leading 12 does not save the letters after it.
         o.default_value = "12ab";
       },
       false, false, ARGWRIGHT_INVALID_DEFAULT_VALUE},
      {"double with exponent",
       [](argwright_option &o) {
         o.kind = ARG_DOUBLE;
         o.default_value = "1e-3";
       },
       false, false, 0},
      {"default not among values",
       [](argwright_option &o) {
         o.accepted_values = std::make_unique<AcceptedValues>();
         o.accepted_values->insert("a");
         o.accepted_values->insert("b");
         // The record has no kind set, so this refusal comes from the list alone: "c" is neither
         // "a" nor "b".
         o.default_value = "c";
       },
       false, false, ARGWRIGHT_INVALID_DEFAULT_VALUE},
      {"int values with a word",
       [](argwright_option &o) {
         o.kind = ARG_INT;
         o.accepted_values = std::make_unique<AcceptedValues>();
         // One bad entry among good ones is enough. No default is set, and the code differs from
         // that of a bad default, so the two faults can be told apart.
         for (const char *v : {"1", "2", "x"}) o.accepted_values->insert(v);
       },
       false, false, ARGWRIGHT_INVALID_NUMERIC_VALUE},
  };
  // A fresh record per row keeps the changes of one fill out of the next, and EXPECT lets the
  // remaining rows run after a mismatch.
  for (const CheckCase &c : cases) {
    auto opt = record("name");
    c.fill(*opt);
    EXPECT_EQ(argwright_check_option(model, *opt, c.group_option, c.mode_option), c.code) << c.what;
  }
}

// A successful check also writes to the record and to the model: it copies the group's and the
// open section's texts into the option and uses up the pending text. Checking is therefore not
// repeatable without effect, and options have to be checked in the order of the description.
TEST_F(Model, CheckOptionFillsDerivedFields) {
  ASSERT_EQ(argwright_add_group(model, "grp", std::string("group desc"), 1), 0);
  argwright_set_section(model, "Sec", std::string("section desc"));
  argwright_set_text(model, std::string("first "));
  // A second text is appended to the pending one instead of replacing it, which gives "first
  // second" below.
  argwright_set_text(model, std::string("second"));

  auto opt = record("name");
  opt->group_name = "grp";
  ASSERT_EQ(argwright_check_option(model, *opt, true, false), 0);
  // The group is required, but that does not make its member so. The member is marked as
  // explicitly optional, which keeps set_default_required_properties from changing it later.
  EXPECT_EQ(opt->is_required, 0);
  EXPECT_TRUE(opt->required_explicit);
  EXPECT_EQ(opt->group_description, "group desc");
  EXPECT_EQ(opt->section_name, "Sec");
  EXPECT_EQ(opt->section_description, "section desc");
  EXPECT_EQ(opt->leading_text, "first second");
  EXPECT_FALSE(model.current_text.has_value());

  auto with_values = record("color");
  with_values->accepted_values = std::make_unique<AcceptedValues>();
  with_values->accepted_values->insert("red");
  with_values->default_value = "red";
  ASSERT_EQ(argwright_check_option(model, *with_values, false, false), 0);
  // No kind was set: a list of accepted values makes the option a string. Its leading text is
  // empty because the option checked before it took the pending one.
  EXPECT_EQ(with_values->kind, ARG_STRING);
  EXPECT_EQ(with_values->has_default, 1);
  EXPECT_FALSE(with_values->leading_text.has_value());
}

TEST_F(Model, HelpAndVersionMayBeRedefinedWhenNotAutomatic) {
  model.automatic_options = [](const opt_text &args) { return automatic_options(ToolSettings(), args); };
  auto help = record("help");
  // Set after the callback is installed and still effective, since the args text is handed to the
  // callback when an option is checked. It turns off the automatic help only, so "version" is
  // still refused below.
  argwright_set_args(model, std::string("--no-help"));
  EXPECT_EQ(argwright_check_option(model, *help, false, false), 0);
  auto version = record("version");
  EXPECT_EQ(argwright_check_option(model, *version, false, false), ARGWRIGHT_VERSION_REDEFINED);
  ToolSettings no_version;
  no_version.no_version = true;
  // The lambda refers to the local no_version, so it may be called only while this test body runs.
  model.automatic_options = [&](const opt_text &args) { return automatic_options(no_version, args); };
  EXPECT_EQ(argwright_check_option(model, *version, false, false), 0);
}

TEST_F(Model, HasOptionFirstClashInListOrderDecides) {
  add("other", 'V');
  EXPECT_EQ(argwright_has_option(model, "version", 'V'), ARGWRIGHT_REQ_SHORT_OPTION);
  EXPECT_EQ(argwright_has_option(model, "version", 0), 0);
  add("version");
  // The list is now other (V), version. The letter clash with the first record is met before the
  // name clash with the second, so the short option is reported.
  EXPECT_EQ(argwright_has_option(model, "version", 'V'), ARGWRIGHT_REQ_SHORT_OPTION);
  EXPECT_EQ(argwright_has_option(model, "version", 0), ARGWRIGHT_REQ_LONG_OPTION);
  // Here one record clashes in both ways, and then the long name is reported.
  EXPECT_EQ(argwright_has_option(model, "other", 'V'), ARGWRIGHT_REQ_LONG_OPTION);

  // A record put at the front comes before everything else.
  auto front = record("front", 'x');
  argwright_insert_option_front(model, std::move(front));
  add("late", 'y');
  // The order is now front (x), other (V), version, late (y). The letter of front is met before
  // the name of late; in the next line the name of front is met before the letter of late.
  EXPECT_EQ(argwright_has_option(model, "late", 'x'), ARGWRIGHT_REQ_SHORT_OPTION);
  EXPECT_EQ(argwright_has_option(model, "front", 'y'), ARGWRIGHT_REQ_LONG_OPTION);
}

TEST_F(Model, AddOptionRefusesClashesWithTheirMessages) {
  add("alpha", 'a');
  auto same_name = record("alpha");
  EXPECT_EQ(argwright_add_option(model, same_name), ARGWRIGHT_REQ_LONG_OPTION);
  // A refused record stays with the caller, who needs it to word the message.
  ASSERT_TRUE(same_name);
  EXPECT_EQ(check_result_message(ARGWRIGHT_REQ_LONG_OPTION, *same_name), "long option redefined 'alpha'");
  auto same_letter = record("beta", 'a');
  same_letter->source_line = 7;
  EXPECT_EQ(argwright_add_option(model, same_letter), ARGWRIGHT_REQ_SHORT_OPTION);
  // Without a source file the line starts with the tool's name in place of a file name.
  EXPECT_EQ(format_option_error(*same_letter, check_result_message(ARGWRIGHT_REQ_SHORT_OPTION, *same_letter)),
            "argwright:7: short option redefined 'a'\n");
  EXPECT_EQ(model.argwright_options.size(), 1u);
}

TEST_F(Model, ErrorLineNamesTheFileWhenThereIsOne) {
  model.argwright_input_filename = "prog.awd";
  auto opt = record("x");
  // The record points at the model's own string and holds no copy, so the file name has to stay in
  // place as long as the record is used.
  opt->source_file = &*model.argwright_input_filename;
  opt->source_line = 4;
  EXPECT_EQ(format_option_error(*opt, "group undefined"), "prog.awd:4: group undefined\n");
}

TEST_F(Model, GroupsAndModesAreUniqueAndOrderedByName) {
  EXPECT_EQ(argwright_add_group(model, "zeta", std::string("z"), 1), 0);
  EXPECT_EQ(argwright_add_group(model, "alpha", std::nullopt, 0), 0);
  // A repeated name gives 1 and changes nothing: the first description "z" and the required mark
  // are still there below.
  EXPECT_EQ(argwright_add_group(model, "zeta", std::string("other"), 0), 1);
  EXPECT_EQ(model.argwright_groups.begin()->first, "alpha");
  EXPECT_EQ(model.argwright_groups.at("alpha").description, "");
  EXPECT_EQ(model.argwright_groups.at("zeta").description, "z");
  EXPECT_TRUE(model.argwright_groups.at("zeta").is_required);
  EXPECT_EQ(argwright_add_mode(model, "m", std::nullopt), 0);
  EXPECT_EQ(argwright_add_mode(model, "m", std::nullopt), 1);
}

TEST_F(Model, AcceptedValuesKeepDuplicatesAndQuote) {
  AcceptedValues values;
  for (const char *v : {"a", "b", "a", "say \"hi\""}) values.insert(v);
  EXPECT_EQ(values.size(), 4u);
  EXPECT_TRUE(values.contains("a"));
  EXPECT_FALSE(values.contains("A"));
  // Without escaping, quotes inside a value stay bare. With it, a backslash goes before the inner
  // quotes and the enclosing ones alike, as text within a C string literal needs.
  EXPECT_EQ(values.toString(false), "\"a\", \"b\", \"a\", \"say \"hi\"\"");
  EXPECT_EQ(values.toString(true), "\\\"a\\\", \\\"b\\\", \\\"a\\\", \\\"say \\\"hi\\\"\\\"");
  EXPECT_EQ(AcceptedValues().toString(true), "");
}

TEST_F(Model, CreateOptionForAutomaticOptions) {
  std::unique_ptr<argwright_option> opt;
  ASSERT_EQ(argwright_create_option(model, opt, std::string("help"), 'h', std::string("Print help and exit"), ARG_NO, -1, 0,
                                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0),
            0);
  EXPECT_EQ(opt->short_name, 'h');
  EXPECT_TRUE(opt->required_explicit);
  EXPECT_EQ(opt->is_required, 0);

  std::unique_ptr<argwright_option> none;
  // Creating an option applies the rules of argwright_check_option and hands on its codes: no
  // description here, and a default that is no integer in the next call.
  EXPECT_EQ(argwright_create_option(model, none, std::string("x"), '-', std::nullopt, ARG_NO, -1, 0, std::nullopt,
                                    std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0),
            ARGWRIGHT_BUG_FOUND);
  std::unique_ptr<argwright_option> bad;
  EXPECT_EQ(argwright_create_option(model, bad, std::string("n"), '-', std::string("d"), ARG_INT, -1, 0,
                                    std::string("abc"), std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0),
            ARGWRIGHT_INVALID_DEFAULT_VALUE);
}

TEST_F(Model, DependenciesAreAllReportedInListOrder) {
  auto a = record("A");
  a->depends_on = "A";
  a->source_line = 3;
  ASSERT_EQ(argwright_add_option(model, a), 0);
  auto b = record("B");
  b->depends_on = "unknown";
  b->source_line = 5;
  ASSERT_EQ(argwright_add_option(model, b), 0);
  auto c = record("C");
  // B is defined, so C gives no message, even though B's own dependency is broken: only the direct
  // link is looked up.
  c->depends_on = "B";
  ASSERT_EQ(argwright_add_option(model, c), 0);
  testing::internal::CaptureStderr();
  // The check goes on after the first fault, so that one run shows them all.
  EXPECT_FALSE(check_dependencies(model));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "argwright:3: option depends on itself\n"
            "argwright:5: option depends on undefined option\n");
}

TEST_F(Model, DefaultRequiredPropertyAndVariableNames) {
  auto implicit = record("foo-bar.baz");
  auto explicit_required = record("kept");
  explicit_required->required_explicit = true;
  explicit_required->is_required = 1;
  ASSERT_EQ(argwright_add_option(model, implicit), 0);
  ASSERT_EQ(argwright_add_option(model, explicit_required), 0);
  model.default_to_optional = true;
  // The default reaches only options whose description did not say: "kept" was marked explicitly
  // and stays required.
  set_default_required_properties(model);
  EXPECT_EQ(model.argwright_options.front()->is_required, 0);
  EXPECT_EQ(model.argwright_options.back()->is_required, 1);
  EXPECT_EQ(canonize_vars(model), 0);
  // Both the hyphen and the dot become underscores, as neither can stand in a C name.
  EXPECT_EQ(model.argwright_options.front()->var_name, "foo_bar_baz");
}

// Each run reads into a model of its own: a second description in the same process sees
// nothing of the first (its names, its open section, its pending text, its args statement).
TEST(Models, TwoDescriptionsReadIntoTwoModelsAreIndependent) {
  const auto read = [](Registry &model, const char *file, std::string text) {
    model.argwright_input_filename = std::string(file);
    // Installed before the reading starts, because a redefined help or version option is judged
    // while the description is being read.
    model.automatic_options = [](const opt_text &args) { return automatic_options(ToolSettings(), args); };
    ReaderState reader;
    // The stream reads straight from the buffer of text, which is a parameter by value and so
    // outlives the fclose below.
    std::FILE *in = fmemopen(&text[0], text.size(), "r");
    testing::internal::CaptureStderr();
    const int rc = read_description(reader, model, in);
    std::fclose(in);
    return std::make_pair(rc, testing::internal::GetCapturedStderr());
  };
  Registry first, second;
  ASSERT_EQ(read(first, "a.awd",
                 "package \"a\" args \"--no-help\"\nsection \"S\"\noption \"help\" h \"own\" optional\n"
                 "text \"pending\"\n"),
            std::make_pair(0, std::string()));
  // The same names again, but without --no-help: only the args statement of this description counts.
  EXPECT_EQ(read(second, "b.awd", "package \"b\"\noption \"help\" h \"x\" optional\n"),
            std::make_pair(1, std::string("b.awd:2: if you want to redefine --help, please use option --no-help\n")));
  // Empties the model after the failed read, so that the next description starts from nothing in
  // the same registry.
  second.reset();
  ASSERT_EQ(read(second, "b.awd", "package \"b\"\noption \"hello\" h \"x\" optional\n"),
            std::make_pair(0, std::string()));

  CompletionSettings settings;
  // With help turned off, completion adds just the version option, ahead of those read; the
  // description's own option is therefore at index 1 in both views.
  settings.no_help = true;
  ASSERT_EQ(complete_model(first, settings), 0);
  ASSERT_EQ(complete_model(second, settings), 0);
  const ModelView a(first), b(second);
  EXPECT_EQ(a.package(), "a");
  EXPECT_EQ(b.package(), "b");
  ASSERT_EQ(a.options().size(), 2u);  // version, help
  ASSERT_EQ(b.options().size(), 2u);  // version, hello
  const argwright_option &own = *a.options()[1], &hello = *b.options()[1];
  EXPECT_EQ(own.long_name, "help");
  EXPECT_EQ(own.section_name, "S");
  // No option follows the last text statement, so completion attaches the text to the last option
  // as its trailing text.
  EXPECT_EQ(own.trailing_text, "pending");
  EXPECT_EQ(*own.source_file, "a.awd");
  EXPECT_EQ(hello.long_name, "hello");
  EXPECT_FALSE(hello.section_name.has_value());
  EXPECT_FALSE(hello.trailing_text.has_value());
  EXPECT_EQ(*hello.source_file, "b.awd");
  EXPECT_EQ(hello.source_line, 2);
}

}  // namespace
