// Completing the model after reading, and the read-only view of the finished model.
#include "model_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "argsdef.h"
#include "model.h"
#include "reader.h"

namespace {

// Checks what completing does to a model that has been read, and what the read-only view then
// answers about it. The tests on Completion take one path: read parses a description into model,
// complete finishes it, and a ModelView made afterwards is compared with the expected options,
// texts and answers. The tests on Predicates skip both steps and build option records by hand, so
// that one property at a time decides an answer. Each test gets a fresh fixture, but cases looped
// over inside a test share one model and have to reset it.
class Completion : public ::testing::Test {
 protected:
  // Reads the description; err gets what was printed.
  int read(const std::string &awd) {
    // fmemopen takes a buffer that is not const and the stream reads straight from it, so this
    // copy has to live until fclose below.
    std::string text = awd;
    std::FILE *in = fmemopen(text.empty() ? const_cast<char *>("") : &text[0], text.size(), "r");
    ::testing::internal::CaptureStderr();
    // A reader of its own for each call: only model carries anything over from read to complete.
    ReaderState reader;
    const int rc = read_description(reader, model, in);
    // Replaces err, where complete appends to it. After both calls err holds the messages of the
    // whole run, in order.
    err = ::testing::internal::GetCapturedStderr();
    std::fclose(in);
    return rc;
  }

  // Appends to err, so a test that compares the messages of completion alone has to clear err
  // between read and complete.
  int complete(const CompletionSettings &settings = {}) {
    ::testing::internal::CaptureStderr();
    const int rc = complete_model(model, settings);
    err += ::testing::internal::GetCapturedStderr();
    return rc;
  }

  // Keeps the order of the view. An option with a letter becomes "help/h"; one whose letter is 0
  // gives the bare long name, as "full-help" does.
  static std::vector<std::string> names(const ModelView &view) {
    std::vector<std::string> out;
    for (const argwright_option *opt : view.options())
      out.push_back(*opt->long_name + (opt->short_name ? std::string("/") + opt->short_name : ""));
    return out;
  }

  Registry model;
  std::string err;
};

// An automatic option whose letter the description already uses stays in the list but loses the
// letter: with "a/h" present the help option is plain "help", and with "a/V" the version option is
// plain "version". In the settings written by position, the second value is no_help, the third
// drops the version option and the fourth is strict hidden.
TEST_F(Completion, AutomaticOptionsGoToTheFrontInTheirOrder) {
  struct Case {
    const char *what;
    std::string awd;
    CompletionSettings settings;
    std::vector<std::string> options;
  } cases[] = {
      {"help and version only", "option \"a\" a \"x\" optional\n", {}, {"help/h", "version/V", "a/a"}},
      {"a hidden option and details",
       "option \"a\" h \"x\" optional hidden details=\"d\"\n",
       {},
       {"help", "detailed-help", "full-help", "version/V", "a/h"}},
      {"strict hidden: the details of a hidden option do not count",
       "option \"a\" V \"x\" hidden details=\"d\"\n",
       {false, false, false, true, {}, {}, {}},
       {"help/h", "version", "a/V"}},
      {"no help, no version", "option \"a\" - \"x\" details=\"d\"\n", {false, true, true, false, {}, {}, {}}, {"a"}},
      {"a description option named help, allowed by --no-help",
       "args \"--no-help\"\noption \"help\" - \"x\"\n",
       {false, true, false, false, {}, {}, {}},
       {"version/V", "help"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    model.reset();
    // Has to be in place before read, since the reader refuses an option named help while the
    // automatic one is on. The args text is ignored here and the answer comes from the settings of
    // the case. The lambda refers to c, so it is good only within this turn of the loop.
    model.automatic_options = [&c](const opt_text &) { return AutomaticOptions{!c.settings.no_help, true}; };
    ASSERT_EQ(read(c.awd), 0) << err;
    ASSERT_EQ(complete(c.settings), 0) << err;
    EXPECT_EQ(names(ModelView(model)), c.options);
  }
}

// The text "after" follows a group option, yet it belongs to "foo-bar.baz", the last plain option,
// and so nothing is pending when read returns.
TEST_F(Completion, FinishesTheRecordsAndTheTexts) {
  ASSERT_EQ(read("package \"p\"\nversion \"1\"\ndefgroup \"G\"\nsection \"S\"\ngroupoption \"g\" - \"y\" "
                 "group=\"G\"\noption \"foo-bar.baz\" - \"x\"\ngroupoption \"h2\" - \"w\" group=\"G\"\n"
                 "text \"after\"\n"),
            0)
      << err;
  // Free text after a plain option statement is that option's already.
  ASSERT_EQ(model.current_text, std::nullopt);
  // Only the package is given here, so it replaces the "p" of the description, while the version
  // "1" from the description stays.
  CompletionSettings settings;
  settings.default_optional = true;
  // The value is q, a backslash and a double quote. The view has to hand it back unchanged,
  // without escaping.
  settings.package = "q\\\"";
  ASSERT_EQ(complete(settings), 0) << err;
  const ModelView view(model);
  EXPECT_EQ(view.package(), "q\\\"");
  EXPECT_EQ(view.version(), "1");
  ASSERT_EQ(view.options().size(), 5u);
  const argwright_option &help = *view.options()[0];
  EXPECT_FALSE(help.section_name.has_value());  // the automatic options belong to no section
  // The list is help, version, g, foo-bar.baz, h2, which makes the plain option number 3.
  const argwright_option &plain = *view.options()[3];
  // The hyphen and the dot both become underscores.
  EXPECT_EQ(plain.var_name, "foo_bar_baz");
  EXPECT_EQ(plain.is_required, 0);  // --default-optional
  EXPECT_EQ(plain.section_name, "S");
  EXPECT_EQ(plain.trailing_text, "after");
}

// With no option in the description the reader has nowhere to put the text and leaves it in
// current_text. Completion adds the automatic options and hands the text to the last of them,
// version, leaving current_text without a value.
TEST_F(Completion, PendingTextBecomesTheTrailingTextOfTheLastOption) {
  ASSERT_EQ(read("package \"p\"\ntext \"only text\"\n"), 0);
  ASSERT_EQ(complete(), 0);
  const ModelView view(model);
  ASSERT_EQ(names(view), (std::vector<std::string>{"help/h", "version/V"}));
  EXPECT_EQ(view.options().back()->trailing_text, "only text");
  EXPECT_FALSE(model.current_text.has_value());
}

// All of these descriptions read without error; it is completion that returns 1. The first case
// shows that it goes on after a faulty dependency and reports the second one too. Messages about
// options carry the line of the option, those about groups and modes carry none.
TEST_F(Completion, RefusesFaultyDependenciesAndClashingIdentifiers) {
  struct Case {
    const char *what;
    std::string awd;
    std::string err;
  } cases[] = {
      {"dependencies", "option \"a\" - \"x\" dependon=\"a\"\noption \"b\" - \"y\" dependon=\"c\"\n",
       "argwright:1: option depends on itself\nargwright:2: option depends on undefined option\n"},
      {"two names, one identifier", "option \"a-b\" - \"x\"\noption \"a_b\" - \"y\"\n",
       "argwright:2: option 'a_b' gives the same identifier as option 'a-b'\n"},
      {"group names", "defgroup \"g 1\"\ndefgroup \"g-1\"\n",
       "argwright: group names 'g 1' and 'g-1' give the same identifier\n"},
      {"a mode name that gives no identifier", "defmode \"1m\"\n",
       "argwright: mode name '1m' gives no C identifier\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    model.reset();
    ASSERT_EQ(read(c.awd), 0) << err;
    // Leaves only what complete prints for the exact comparison below.
    err.clear();
    EXPECT_EQ(complete(), 1);
    EXPECT_EQ(err, c.err);
  }
}

// The modes are defined as z, a, unused and their options are interleaved, so neither the order of
// definition nor that of the option list could pass for the order by name.
TEST_F(Completion, ViewAnswersTheWritersQuestions) {
  ASSERT_EQ(read("defgroup \"G\" required\ndefmode \"z\"\ndefmode \"a\"\ndefmode \"unused\"\n"
                 "modeoption \"z1\" - \"x\" mode=\"z\" optional\nmodeoption \"a1\" - \"x\" mode=\"a\" optional\n"
                 "modeoption \"z2\" - \"x\" mode=\"z\" optional\ngroupoption \"g\" - \"x\" group=\"G\"\n"
                 "option \"m\" - \"x\" multiple optional\n"),
            0)
      << err;
  ASSERT_EQ(complete(), 0) << err;
  const ModelView view(model);
  // Modes in name order, each with its options in list order; a mode without options has none.
  ASSERT_EQ(view.mode_options().size(), 2u);
  EXPECT_EQ(view.mode_options().begin()->first, "a");
  const auto &z = view.mode_options().at("z");
  ASSERT_EQ(z.size(), 2u);
  EXPECT_EQ(*z[0]->long_name, "z1");
  EXPECT_EQ(*z[1]->long_name, "z2");
  // The mode without options is missing from mode_options but still counts among the modes.
  EXPECT_EQ(view.modes().size(), 3u);

  EXPECT_TRUE(view.has_options_with_mode());
  EXPECT_TRUE(view.has_required());  // only the group is required
  EXPECT_TRUE(view.has_multiple_options());
  // A multiple option without an argument stores nothing of a type.
  EXPECT_FALSE(view.has_multiple_options_with_type());
  // Holds as long as no multiple option takes an argument of another type than string; one without
  // an argument does not spoil it.
  EXPECT_TRUE(view.has_multiple_options_all_string());
  EXPECT_FALSE(view.has_hidden_options());
  // The two arguments are strict hidden and no help, in that order.
  EXPECT_FALSE(view.has_full_help(false, false));
  EXPECT_FALSE(view.has_detailed_help(false, false));
  // The description has no such option; completion added it.
  EXPECT_TRUE(view.has_option_named("help"));
}

// Either kind of help exists if an option counts for it, or if the description itself has an
// option of that name, even with strict hidden. Under no_help neither exists, whatever the names.
TEST_F(Completion, FullAndDetailedHelpExistWhenSomethingCounts) {
  struct Case {
    const char *what;
    std::string awd;
    bool strict_hidden, no_help;
    bool full, detailed;
  } cases[] = {
      {"a hidden option", "option \"a\" - \"x\" hidden\n", false, false, true, false},
      {"strict hidden", "option \"a\" - \"x\" hidden details=\"d\"\n", true, false, false, false},
      {"details", "option \"a\" - \"x\" details=\"d\"\n", false, false, false, true},
      {"options of the description with those names",
       "option \"full-help\" - \"x\"\noption \"detailed-help\" - \"y\"\n", true, false, true, true},
      {"the same under --no-help", "option \"full-help\" - \"x\"\noption \"detailed-help\" - \"y\"\n", true, true,
       false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    model.reset();
    ASSERT_EQ(read(c.awd), 0) << err;
    CompletionSettings settings;
    settings.strict_hidden = c.strict_hidden;
    settings.no_help = c.no_help;
    ASSERT_EQ(complete(settings), 0) << err;
    // The view is made from the model alone, so the flags given to completion have to be passed
    // again with each question.
    const ModelView view(model);
    EXPECT_EQ(view.has_full_help(c.strict_hidden, c.no_help), c.full);
    EXPECT_EQ(view.has_detailed_help(c.strict_hidden, c.no_help), c.detailed);
  }
}

// Builds records without the reader or completion, so there are no automatic options and a
// predicate sees just what the test has set.
class Predicates : public ::testing::Test {
 protected:
  // An optional option of the kind; the caller adjusts the rest.
  argwright_option &add(int kind, bool multiple = false) {
    auto opt = std::make_unique<argwright_option>();
    // Names count up from "opt0", which lets a test refer to an earlier option by name.
    opt->long_name = "opt" + std::to_string(model.argwright_options.size());
    opt->description = "d";
    opt->kind = kind;
    opt->is_required = 0;
    opt->is_multiple = multiple;
    // The list owns the record through its pointer, so the returned reference stays good when more
    // options are added.
    model.argwright_options.push_back(std::move(opt));
    return *model.argwright_options.back();
  }

  Registry model;
};

// A flag counts as having no type, like an option without an argument.
TEST_F(Predicates, NothingHoldsForPlainOptions) {
  add(ARG_NO);
  add(ARG_FLAG).flag_default = 0;
  EXPECT_FALSE(ModelView(model).has_multiple_options());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_type());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_default());
  EXPECT_FALSE(ModelView(model).has_multiple_options_string());
  EXPECT_FALSE(ModelView(model).has_multiple_options_all_string());
  EXPECT_FALSE(ModelView(model).has_options_with_type());
  EXPECT_FALSE(ModelView(model).has_options_with_mode());
  EXPECT_FALSE(ModelView(model).has_options_with_details(false));
  EXPECT_FALSE(ModelView(model).has_required());
  EXPECT_FALSE(ModelView(model).has_dependencies());
  EXPECT_FALSE(ModelView(model).has_hidden_options());
  EXPECT_FALSE(ModelView(model).has_values());
}

// The options pile up in one model, so each step asks only about the property it has just added.
TEST_F(Predicates, EachPropertyIsFound) {
  add(ARG_INT);
  EXPECT_TRUE(ModelView(model).has_options_with_type());
  add(ARG_STRING).mode_name = "m";
  EXPECT_TRUE(ModelView(model).has_options_with_mode());
  add(ARG_STRING).depends_on = "opt0";
  EXPECT_TRUE(ModelView(model).has_dependencies());
  add(ARG_NO).is_hidden = true;
  EXPECT_TRUE(ModelView(model).has_hidden_options());
  // An empty list is enough: what counts is that the option has one.
  add(ARG_ENUM).accepted_values = std::make_unique<AcceptedValues>();
  EXPECT_TRUE(ModelView(model).has_values());
  add(ARG_NO).is_required = 1;
  EXPECT_TRUE(ModelView(model).has_required());
  EXPECT_FALSE(ModelView(model).has_multiple_options());
}

// The answer to "all string" changes with each kind added: true with the option without an
// argument, still true with a string, false once an int is there.
TEST_F(Predicates, MultipleOptions) {
  add(ARG_STRING);  // not multiple: does not count for the multiple predicates
  argwright_option &counted = add(ARG_NO, true);
  counted.has_default = 1;  // has nowhere to go
  counted.default_value = "x";
  EXPECT_TRUE(ModelView(model).has_multiple_options());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_default());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_type());
  EXPECT_FALSE(ModelView(model).has_multiple_options_string());
  EXPECT_TRUE(ModelView(model).has_multiple_options_all_string());
  add(ARG_STRING, true);
  EXPECT_TRUE(ModelView(model).has_multiple_options_with_type());
  EXPECT_TRUE(ModelView(model).has_multiple_options_string());
  EXPECT_TRUE(ModelView(model).has_multiple_options_all_string());
  EXPECT_FALSE(ModelView(model).has_multiple_options_with_default());
  argwright_option &count = add(ARG_INT, true);
  EXPECT_FALSE(ModelView(model).has_multiple_options_all_string());
  // The same default that was ignored on the option without an argument counts here, because an
  // int has a value to store.
  count.has_default = 1;
  count.default_value = "1";
  EXPECT_TRUE(ModelView(model).has_multiple_options_with_default());
}

TEST_F(Predicates, DetailsOfHiddenOptionsCountOnlyWhenNotStrict) {
  argwright_option &opt = add(ARG_NO);
  opt.details_text = "more";
  opt.is_hidden = true;
  EXPECT_TRUE(ModelView(model).has_options_with_details(false));
  EXPECT_FALSE(ModelView(model).has_options_with_details(true));
  // An empty text still counts as details, since it is set. This option is visible, so strict
  // hidden does not leave it out.
  add(ARG_NO).details_text = "";
  EXPECT_TRUE(ModelView(model).has_options_with_details(true));
}

TEST_F(Predicates, RequiredGroupAloneMakesRequired) {
  add(ARG_NO).group_name = "g";
  model.argwright_groups["g"] = Group{"", false};
  EXPECT_FALSE(ModelView(model).has_required());
  // No option belongs to "h". The required group alone is enough, while the option in "g" changed
  // nothing.
  model.argwright_groups["h"] = Group{"", true};
  EXPECT_TRUE(ModelView(model).has_required());
}

}  // namespace
