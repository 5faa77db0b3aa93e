// Option model: registry operations, option checks, clash rules and release.
#include <gtest/gtest.h>

#include <functional>

#include "argsdef.h"
#include "argwright.h"
#include "model.h"

namespace {

// The registry is one object shared by all the tests, so it is reset on both sides of each test.
// Groups, options or pending text left by one test would otherwise change the result codes of the
// next.
class Model : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    registry.reset();
    // The two command-line switches are cleared here explicitly. A test that raises one of them
    // would otherwise lift the check on the names help and version for the tests after it.
    registry.cmdline_no_help = false;
    registry.cmdline_no_version = false;
  }

  // Builds a record that is not yet in the registry and that passes argwright_check_option as it
  // stands. Tests then change just the field they are about. A letter of 0 means the option has no
  // short form.
  static std::unique_ptr<argwright_option> record(const std::string &name, char letter = 0) {
    auto opt = std::make_unique<argwright_option>();
    opt->long_name = name;
    opt->short_name = letter;
    opt->description = "desc";
    return opt;
  }

  // Registers a plain option. The assertion is fatal only inside this helper: on failure add
  // returns, but the calling test goes on.
  static void add(const std::string &name, char letter = 0) {
    auto opt = record(name, letter);
    ASSERT_EQ(argwright_add_option(opt), 0);
  }
};

// One row of the check table: fill changes a fresh record, the two booleans are handed to
// argwright_check_option to say whether the option is declared as a group or a mode option, and
// code is the expected result. The text in what names the row when it fails.
struct CheckCase {
  const char *what;
  std::function<void(argwright_option &)> fill;
  bool group_option;
  bool mode_option;
  int code;
};

TEST_F(Model, CheckOptionResultCodes) {
  // The group and the mode must exist before the table runs. Only then do the rows naming "nope"
  // differ from those naming "grp" or "md" by the lookup alone.
  ASSERT_EQ(argwright_add_group("grp", std::nullopt, 0), 0);
  ASSERT_EQ(argwright_add_mode("md", std::string("mode desc")), 0);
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
         // The state is given so that the missing-state error cannot arise and the default value
         // is the only thing left to refuse.
         o.flag_default = 1;
         o.default_value = "1";
       },
       false, false, ARGWRIGHT_NOT_REQUESTED_TYPE},
      {"flag marked required",
       [](argwright_option &o) {
         o.kind = ARG_FLAG;
         o.flag_default = 0;
         // Even the explicit mark is refused for a flag; is_required is left untouched here.
         o.required_explicit = true;
       },
       false, false, ARGWRIGHT_NOT_REQUESTED_TYPE},
      {"flag in a group",
       [](argwright_option &o) {
         o.kind = ARG_FLAG;
         o.flag_default = 0;
         // The group exists and the row is declared as a group option, so the refusal comes from
         // the flag kind and not from the group rules.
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
         // An integer default may be written in hexadecimal.
         o.default_value = "0x1F";
       },
       false, false, 0},
      {"empty int default",
       [](argwright_option &o) {
         o.kind = ARG_INT;
         // An empty default is accepted for a number, unlike a text that has characters but is not
         // a number.
         o.default_value = "";
       },
       false, false, 0},
      {"short default out of range accepted",
       [](argwright_option &o) {
         o.kind = ARG_SHORT;
         // The check looks at the form of the number and not at its range: 99999999 is far above
         // 32767, the largest value of a 16-bit short, and still gives 0.
         o.default_value = "99999999";
       },
       false, false, 0},
      {"digits then letters",
       [](argwright_option &o) {
         o.kind = ARG_INT;
         // A valid start is not enough; the letters after 12 make the whole default invalid.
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
         // The values are a and b, so c is refused although it would be a fine default without the
         // list.
         o.default_value = "c";
       },
       false, false, ARGWRIGHT_INVALID_DEFAULT_VALUE},
      {"int values with a word",
       [](argwright_option &o) {
         o.kind = ARG_INT;
         o.accepted_values = std::make_unique<AcceptedValues>();
         // One bad entry is enough: 1 and 2 are valid integers, x is not.
         for (const char *v : {"1", "2", "x"}) o.accepted_values->insert(v);
       },
       false, false, ARGWRIGHT_INVALID_NUMERIC_VALUE},
  };
  for (const CheckCase &c : cases) {
    // A new record for each row keeps the changes of one fill away from the next row, while the
    // registry with its group and mode is shared by all rows.
    auto opt = record("name");
    c.fill(*opt);
    EXPECT_EQ(argwright_check_option(*opt, c.group_option, c.mode_option), c.code) << c.what;
  }
}

TEST_F(Model, CheckOptionFillsDerivedFields) {
  ASSERT_EQ(argwright_add_group("grp", std::string("group desc"), 1), 0);
  argwright_set_section("Sec", std::string("section desc"));
  // Texts set one after the other are joined until an option takes them, which gives "first
  // second" below.
  argwright_set_text(std::string("first "));
  argwright_set_text(std::string("second"));

  auto opt = record("name");
  opt->group_name = "grp";
  ASSERT_EQ(argwright_check_option(*opt, true, false), 0);
  // The group was added as required, but its member comes out as not required and explicitly so.
  // The requirement belongs to the group, and the explicit mark keeps
  // set_default_required_properties from changing the member.
  EXPECT_EQ(opt->is_required, 0);
  EXPECT_TRUE(opt->required_explicit);
  EXPECT_EQ(opt->group_description, "group desc");
  EXPECT_EQ(opt->section_name, "Sec");
  EXPECT_EQ(opt->section_description, "section desc");
  EXPECT_EQ(opt->leading_text, "first second");
  // The check moves the pending text into the option. The next option checked therefore has no
  // leading text, as the last expectation of this test confirms.
  EXPECT_FALSE(registry.current_text.has_value());

  // No kind is set here: an option with accepted values and no kind becomes a string option.
  auto with_values = record("color");
  with_values->accepted_values = std::make_unique<AcceptedValues>();
  with_values->accepted_values->insert("red");
  with_values->default_value = "red";
  ASSERT_EQ(argwright_check_option(*with_values, false, false), 0);
  EXPECT_EQ(with_values->kind, ARG_STRING);
  EXPECT_EQ(with_values->has_default, 1);
  EXPECT_FALSE(with_values->leading_text.has_value());
}

TEST_F(Model, HelpAndVersionMayBeRedefinedWhenNotAutomatic) {
  auto help = record("help");
  // The switch for help has no effect on version, which is still refused until its own switch is
  // set.
  argwright_set_args(std::string("--no-help"));
  EXPECT_EQ(argwright_check_option(*help, false, false), 0);
  auto version = record("version");
  EXPECT_EQ(argwright_check_option(*version, false, false), ARGWRIGHT_VERSION_REDEFINED);
  registry.cmdline_no_version = true;
  EXPECT_EQ(argwright_check_option(*version, false, false), 0);
}

TEST_F(Model, HasOptionFirstClashInListOrderDecides) {
  add("other", 'V');
  EXPECT_EQ(argwright_has_option("version", 'V'), ARGWRIGHT_REQ_SHORT_OPTION);
  EXPECT_EQ(argwright_has_option("version", 0), 0);
  add("version");
  // Both records clash now: other by its letter and version by its name. The one that stands
  // earlier in the list decides, so the letter is reported.
  EXPECT_EQ(argwright_has_option("version", 'V'), ARGWRIGHT_REQ_SHORT_OPTION);
  EXPECT_EQ(argwright_has_option("version", 0), ARGWRIGHT_REQ_LONG_OPTION);
  // When a single record clashes in both name and letter, the name is reported.
  EXPECT_EQ(argwright_has_option("other", 'V'), ARGWRIGHT_REQ_LONG_OPTION);

  // A record put at the front comes before everything else.
  auto front = record("front", 'x');
  argwright_insert_option_front(std::move(front));
  add("late", 'y');
  // The list is now front, other, version, late. The letter of front is met before the name of
  // late.
  EXPECT_EQ(argwright_has_option("late", 'x'), ARGWRIGHT_REQ_SHORT_OPTION);
  EXPECT_EQ(argwright_has_option("front", 'y'), ARGWRIGHT_REQ_LONG_OPTION);
}

TEST_F(Model, AddOptionRefusesClashesWithTheirMessages) {
  add("alpha", 'a');
  auto same_name = record("alpha");
  EXPECT_EQ(argwright_add_option(same_name), ARGWRIGHT_REQ_LONG_OPTION);
  // A refused record stays with the caller, who still needs it to build the error message.
  ASSERT_TRUE(same_name);
  EXPECT_EQ(check_result_message(ARGWRIGHT_REQ_LONG_OPTION, *same_name), "long option redefined 'alpha'");
  auto same_letter = record("beta", 'a');
  same_letter->source_line = 7;
  EXPECT_EQ(argwright_add_option(same_letter), ARGWRIGHT_REQ_SHORT_OPTION);
  // Without a source file the program name stands in its place before the line number.
  EXPECT_EQ(format_option_error(*same_letter, check_result_message(ARGWRIGHT_REQ_SHORT_OPTION, *same_letter)),
            "argwright:7: short option redefined 'a'\n");
  EXPECT_EQ(registry.argwright_options.size(), 1u);
}

TEST_F(Model, ErrorLineNamesTheFileWhenThereIsOne) {
  registry.argwright_input_filename = "prog.awd";
  auto opt = record("x");
  // The record points at the registry's own string, so the file name must be set first and stay in
  // place for as long as the record uses it.
  opt->source_file = &*registry.argwright_input_filename;
  opt->source_line = 4;
  EXPECT_EQ(format_option_error(*opt, "group undefined"), "prog.awd:4: group undefined\n");
}

TEST_F(Model, GroupsAndModesAreUniqueAndOrderedByName) {
  EXPECT_EQ(argwright_add_group("zeta", std::string("z"), 1), 0);
  EXPECT_EQ(argwright_add_group("alpha", std::nullopt, 0), 0);
  // A second group with the same name returns 1 and leaves the first entry as it was; the
  // description and the required mark are checked below.
  EXPECT_EQ(argwright_add_group("zeta", std::string("other"), 0), 1);
  EXPECT_EQ(registry.argwright_groups.begin()->first, "alpha");
  // A missing description is stored as an empty string.
  EXPECT_EQ(registry.argwright_groups.at("alpha").description, "");
  EXPECT_EQ(registry.argwright_groups.at("zeta").description, "z");
  EXPECT_TRUE(registry.argwright_groups.at("zeta").is_required);
  EXPECT_EQ(argwright_add_mode("m", std::nullopt), 0);
  EXPECT_EQ(argwright_add_mode("m", std::nullopt), 1);
}

TEST_F(Model, AcceptedValuesKeepDuplicatesAndQuote) {
  AcceptedValues values;
  for (const char *v : {"a", "b", "a", "say \"hi\""}) values.insert(v);
  EXPECT_EQ(values.size(), 4u);
  EXPECT_TRUE(values.contains("a"));
  EXPECT_FALSE(values.contains("A"));
  // Without escaping, quotes inside a value are copied as they are. With escaping, a backslash
  // goes before both the surrounding and the inner quotes, so the list can stand inside a C string
  // literal.
  EXPECT_EQ(values.toString(false), "\"a\", \"b\", \"a\", \"say \"hi\"\"");
  EXPECT_EQ(values.toString(true), "\\\"a\\\", \\\"b\\\", \\\"a\\\", \\\"say \\\"hi\\\"\\\"");
  EXPECT_EQ(AcceptedValues().toString(true), "");
}

TEST_F(Model, CreateOptionForAutomaticOptions) {
  std::unique_ptr<argwright_option> opt;
  // argwright_check_option refuses the name help in this same registry state, yet creating the
  // option directly succeeds.
  ASSERT_EQ(argwright_create_option(opt, std::string("help"), 'h', std::string("Print help and exit"), ARG_NO, -1, 0,
                                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0),
            0);
  EXPECT_EQ(opt->short_name, 'h');
  EXPECT_TRUE(opt->required_explicit);
  EXPECT_EQ(opt->is_required, 0);

  std::unique_ptr<argwright_option> none;
  EXPECT_EQ(argwright_create_option(none, std::string("x"), '-', std::nullopt, ARG_NO, -1, 0, std::nullopt,
                                    std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0),
            ARGWRIGHT_BUG_FOUND);
  std::unique_ptr<argwright_option> bad;
  // A bad default is reported by creation with the same code that argwright_check_option gives.
  EXPECT_EQ(argwright_create_option(bad, std::string("n"), '-', std::string("d"), ARG_INT, -1, 0,
                                    std::string("abc"), std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0),
            ARGWRIGHT_INVALID_DEFAULT_VALUE);
}

TEST_F(Model, DependenciesAreAllReportedInListOrder) {
  auto a = record("A");
  a->depends_on = "A";
  a->source_line = 3;
  ASSERT_EQ(argwright_add_option(a), 0);
  auto b = record("B");
  b->depends_on = "unknown";
  b->source_line = 5;
  ASSERT_EQ(argwright_add_option(b), 0);
  auto c = record("C");
  // C depends on an option that exists, so it adds no message, even though B itself is in error.
  c->depends_on = "B";
  ASSERT_EQ(argwright_add_option(c), 0);
  testing::internal::CaptureStderr();
  // The check does not stop at the first problem: A and B are both reported before it returns
  // false.
  EXPECT_FALSE(check_dependencies());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "argwright:3: option depends on itself\n"
            "argwright:5: option depends on undefined option\n");
}

TEST_F(Model, DefaultRequiredPropertyAndVariableNames) {
  auto implicit = record("foo-bar.baz");
  auto explicit_required = record("kept");
  explicit_required->required_explicit = true;
  explicit_required->is_required = 1;
  ASSERT_EQ(argwright_add_option(implicit), 0);
  ASSERT_EQ(argwright_add_option(explicit_required), 0);
  // Only the option without an explicit mark follows this setting; the other keeps its 1.
  registry.default_to_optional = true;
  set_default_required_properties();
  EXPECT_EQ(registry.argwright_options.front()->is_required, 0);
  EXPECT_EQ(registry.argwright_options.back()->is_required, 1);
  EXPECT_EQ(canonize_vars(), 0);
  // Both the hyphen and the dot are replaced, so the name can be used as a C variable.
  EXPECT_EQ(registry.argwright_options.front()->var_name, "foo_bar_baz");
}

}  // namespace
