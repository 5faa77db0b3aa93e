// The template engine: generate_string, the rendering rules, malformed fragments, names.
#include "skel.h"

#include <gtest/gtest.h>

#include <sstream>

#include "c_source_skel.inc"
#include "copyright.h"
#include "copyright_skel.inc"

namespace {

std::string joined(std::initializer_list<const char *> lines) {
  std::string s;
  for (const char *l : lines) s += l;
  return s;
}

struct StringCase {
  std::string text;
  unsigned indent;
  std::string expected;
};

TEST(Skel, GenerateString) {
  const StringCase cases[] = {
      {"a\nb", 0, "a\nb"},
      {"a\nb", 4, joined({"a\n", "    b"})},
      {"a\n", 4, "a\n"},
      {"a\n\nb", 2, joined({"a\n", "  \n", "  b"})},
      {"\na", 1, joined({"\n", " a"})},
      {"abc", 3, "abc"},
      {"", 3, ""},
  };
  for (const StringCase &c : cases) {
    std::ostringstream out;
    generate_string(c.text, out, c.indent);
    EXPECT_EQ(out.str(), c.expected) << "\"" << c.text << "\" at " << c.indent;
  }
}

// Every fragment below renders with these parameters and slots.
const std::string name_value = "a";
const std::string desc_value = "one\ntwo";
const std::string empty_value;

std::string render(const char *fragment, unsigned indent) {
  std::ostringstream out;
  skel_render("test", fragment,
              {{"name", &name_value}, {"desc", &desc_value}, {"empty", &empty_value}},
              {{"on", true}, {"off", false}}, out, indent,
              {{"generate_mark", [](std::ostream &o, unsigned i) { o << "[" << i << "]"; }},
               {"generate_lines",
                [](std::ostream &o, unsigned i) { o << std::string(i, ' ') << "x;\n" << std::string(i, ' ') << "y;\n"; }},
               {"generate_nothing", [](std::ostream &, unsigned) {}}});
  return out.str();
}

struct RenderCase {
  const char *fragment;
  unsigned indent;
  std::string expected;
};

void check(const RenderCase *begin, const RenderCase *end) {
  for (const RenderCase *c = begin; c != end; ++c)
    EXPECT_EQ(render(c->fragment, c->indent), c->expected) << "fragment \"" << c->fragment << "\" at " << c->indent;
}

TEST(Skel, LiteralTextAndTextParameters) {
  const RenderCase cases[] = {
      {"abc", 4, "abc"},
      // The indentation follows every newline, the last one and blank lines included.
      {"a\nb\n", 4, joined({"a\n", "    b\n", "    "})},
      {"a\n\nb", 2, joined({"a\n", "  \n", "  b"})},
      {"cost $$5, $$$name$$$", 0, "cost $5, $a$"},
      {"x=$name$;", 2, "x=a;"},
      {"$empty$|", 2, "|"},
      // A value is written as it is: no place in it is looked at.
      {"$desc$", 0, joined({"one\n", "two"})},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Skel, OffsetOfPlaces) {
  const RenderCase cases[] = {
      {"/* $desc$ */", 4, joined({"/* one\n", "    two */"})},
      {"  $desc$ */", 4, joined({"  one\n", "      two */"})},
      // The offset holds up to the end of the line, and only there.
      {"  $name$ $desc$\n$desc$", 0, joined({"  a one\n", "  two\n", "one\n", "two"})},
      {"x $desc$", 1, joined({"x one\n", " two"})},
      {"  x$desc$", 0, joined({"  xone\n", "two"})},
      {"  $call generate_mark$;", 3, "  [5];"},
      {"x $call generate_mark$", 3, "x [3]"},
      // A line that begins with blanks and a section.
      {"  $if on$$desc$$end$", 0, joined({"  one\n", "  two"})},
      // The body of a section that begins with blanks.
      {"$if on$  $desc$$end$", 0, joined({"  one\n", "  two"})},
      {"$if off$  $desc$$else$    $desc$$end$", 0, joined({"    one\n", "    two"})},
      // Lines inside a section, and a line after a section's $end$ line, have their own.
      {"$if on$\n  $desc$\n$end$", 1, joined({"  one\n", "   two\n", " "})},
      {"$if on$\nx\n$end$\n   $desc$", 0, joined({"x\n", "   one\n", "   two"})},
      {"  $desc$\n$if on$\n$desc$\n$end$", 0, joined({"  one\n", "  two\n", "one\n", "two\n"})},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Skel, Sections) {
  const RenderCase cases[] = {
      // Lines of directives only write nothing, not even their newline.
      {"$if on$\nyes\n$else$\nno\n$end$\nafter", 2, joined({"yes\n", "  after"})},
      {"$if off$\nyes\n$else$\nno\n$end$\nafter", 2, joined({"no\n", "  after"})},
      {"  $if on$  \nx\n  $end$ \ny", 2, joined({"x\n", "  y"})},
      {"$if on$$if off$\nx\n$end$$end$\ny", 0, "y"},
      // Sections inside a line stay inline.
      {"a$if on$+$end$b$if off$-$else$~$end$c", 0, "a+b~c"},
      {"$if on$\n$if off$\nA\n$else$\nB\n$end$\n$end$\nC", 0, joined({"B\n", "C"})},
      // A fragment ending with a section on its own line keeps the newline before it.
      {"x\n$if off$\ny\n$end$", 2, joined({"x\n", "  "})},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Skel, Conditions) {
  const std::pair<const char *, bool> cases[] = {
      {"on", true},
      {"!on", false},
      {"! off", true},
      {"name == \"a\"", true},
      {"name != \"a\"", false},
      {"empty == \"\"", true},
      {"name==\"b\"", false},
      {"on && off", false},
      {"on&&!off", true},
      {"off || on", true},
      // && binds tighter than ||.
      {"on || off && off", true},
      {"off && on || on", true},
      {"on && off || off", false},
      {"desc == \"one\\ntwo\"", false},
      {"name != \"$\"", true},
      {"name != \"\\\"\"", true},
  };
  for (const auto &c : cases) {
    // The fragment must outlive the process: keep one per case.
    static std::vector<std::unique_ptr<std::string>> fragments;
    fragments.push_back(std::make_unique<std::string>(std::string("$if ") + c.first + "$T$else$F$end$"));
    EXPECT_EQ(render(fragments.back()->c_str(), 0), c.second ? "T" : "F") << c.first;
  }
}

TEST(Skel, BlockPlaces) {
  const RenderCase cases[] = {
      {"{\n  $call generate_lines$\n}", 0, joined({"{\n", "  x;\n", "  y;\n", "}"})},
      {"{\n  $call generate_lines$  \n}", 2, joined({"{\n", "    x;\n", "    y;\n", "  }"})},
      // With nothing to write, nothing at all is left of the line.
      {"{\n  $call generate_nothing$\n}", 2, joined({"{\n", "  }"})},
      {"$call generate_nothing$\n$call generate_lines$\nz", 1, joined({" x;\n", " y;\n", " z"})},
      {"$if on$\n  $call generate_lines$\n$end$\nz", 0, joined({"  x;\n", "  y;\n", "z"})},
      // Without a newline of its own the line is an inline place.
      {"{\n  $call generate_mark$", 0, joined({"{\n", "  [2]"})},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Skel, NotesAreDropped) {
  const RenderCase cases[] = {
      {"a$# note\nb", 0, "ab"},
      {"$# first line\nz", 0, "z"},
      {"x\n  $# indented note\n  y", 0, joined({"x\n", "  y"})},
      {"x $# trailing note", 0, "x "},
      {"$$# not a note", 0, "$# not a note"},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Skel, SlotTextReplacesTheCallback) {
  const std::string mark = "M\nN";
  const char *fragment = "  $call generate_mark$|";
  int calls = 0;
  auto render_with = [&](const std::string &text) {
    std::ostringstream out;
    skel_render("test", fragment, {{"mark", &text}}, {}, out, 1,
                {{"generate_mark", [&](std::ostream &o, unsigned) { ++calls, o << "cb"; }}});
    return out.str();
  };
  EXPECT_EQ(render_with(mark), joined({"  M\n", "   N|"}));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(render_with(""), "  cb|");
  EXPECT_EQ(calls, 1);
  // Without a callback, a given text is enough. At a block place it stands as the line.
  std::ostringstream out;
  skel_render("test", fragment, {{"mark", &mark}}, {}, out, 0);
  skel_render("test", "{\n  $call generate_mark$\n}", {{"mark", &mark}}, {}, out, 1);
  EXPECT_EQ(out.str(), joined({"  M\n", "  N|", "{\n", "   M\n", "   N\n", " }"}));
}

const char part_a[] = "A=$name$\n$if on$\n  in\n$end$";
const char part_b[] = "[$include skel_test_a$]";

TEST(Skel, IncludeActsAsTheTextStoodThere) {
  skel_register("skel_test_a", part_a);
  skel_register("skel_test_b", part_b);
  const RenderCase cases[] = {
      {"<\n$include skel_test_a$\n>", 2, joined({"<\n", "  A=a\n", "    in\n", "  >"})},
      {"$include skel_test_b$$include skel_test_b$", 0, joined({"[A=a\n", "  in\n", "][A=a\n", "  in\n", "]"})},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Skel, UsedNames) {
  skel_register("skel_test_names", "$include_me$ $if on && kind == \"x\"$$call generate_body$$end$");
  const skel_names &names =
      skel_used_names("test", "$zeta$ $alpha$ $zeta$$if !flag || alpha != \"\"$$call generate_list$$end$"
                              "$include skel_test_names$");
  EXPECT_EQ(names.texts, (std::vector<std::string>{"alpha", "include_me", "kind", "zeta"}));
  EXPECT_EQ(names.flags, (std::vector<std::string>{"flag", "on"}));
  EXPECT_EQ(names.slots, (std::vector<std::string>{"generate_body", "generate_list"}));
}

TEST(Skel, RenderHookSeesUsedAndPassedNames) {
  std::vector<std::string> seen;
  skel_set_render_hook([&](const char *fragment, const skel_names &used, const skel_names &passed) {
    seen.push_back(std::string(fragment) + ":" + used.texts.at(0) + ":" + passed.texts.at(0) + "," +
                   passed.texts.at(1) + ":" + passed.flags.at(0));
  });
  const std::string v = "v";
  std::ostringstream out;
  skel_render("hooked", "$x$", {{"y", &v}, {"x", &v}}, {{"f", false}}, out, 0);
  skel_set_render_hook({});
  skel_render("hooked", "$x$", {{"x", &v}}, {}, out, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"hooked:x:x,y:f"}));
  EXPECT_EQ(out.str(), "vv");
}

TEST(SkelDeathTest, MalformedFragmentsAndMissingNamesAreBugs) {
  const char *const cases[] = {
      "$nobody$",                       // unknown text parameter
      "$if nobody$x$end$",              // unknown flag
      "$if off$$nobody$$end$",          // unknown, even where the flags skip it
      "$if nobody == \"x\"$$end$",      // unknown text in a condition
      "$call generate_nobody$",         // unknown slot
      "$if on$x",                       // unbalanced
      "x$end$",
      "$else$",
      "$if on$a$else$b$else$c$end$",
      "a $ b",                          // stray dollar
      "a $name",
      "$name\n$",
      "$if on &&$$end$",                // malformed conditions
      "$if on off$$end$",
      "$if name == a$$end$",
      "$if name == \"a$$end$",
      "$if !name == \"a\"$$end$",
      "$call mark$",                    // a slot is named generate_<something>
      "$call generate_$",
      "$ name$",
      "$if$$end$",                      // a directive word is no parameter name
      "$call$",
      "$include nowhere$",
  };
  for (const char *fragment : cases)
    EXPECT_DEATH(render(fragment, 0), "argwright: bug found in skel\\.cc:[0-9]+!!") << fragment;
}

TEST(SkelDeathTest, IncludeCycleIsABug) {
  skel_register("skel_test_loop", "x$include skel_test_loop$");
  EXPECT_DEATH(render("$include skel_test_loop$", 0), "includes itself");
  EXPECT_DEATH(skel_register("skel_test_loop", "another text"), "registered twice");
}

TEST(Skel, ProgramCompiledAtBuildTimeIsTheParseOfTheText) {
  // An embedded fragment renders from the program its .inc holds; a copy of its text at
  // another address is parsed here. Both must write the same program. c_source includes
  // ten other fragments and uses every kind of place and condition.
  static std::vector<std::unique_ptr<std::string>> copies;
  for (const auto &[name, data] : {std::make_pair("c_source", c_source_skel_data),
                                   std::make_pair("copyright", copyright_skel_data)}) {
    copies.push_back(std::make_unique<std::string>(data));
    std::ostringstream compiled, parsed;
    skel_write_program(name, data, compiled);
    skel_write_program(name, copies.back()->c_str(), parsed);
    EXPECT_EQ(compiled.str(), parsed.str()) << name;
  }
}

TEST(Copyright, NoticeNamesTheYearsAndEndsItsLastLine) {
  copyright_gen_class notice;
  notice.years = "2026";
  std::ostringstream out;
  notice.generate_copyright(out, 0);
  EXPECT_EQ(out.str(), joined({"Copyright (C) 2026 the argwright developers.\n",
                               "This is free software: you may redistribute it under the terms of the MIT licence.\n",
                               "There is NO WARRANTY, to the extent permitted by law.\n"}));
  // The file's final newline is not part of the embedded fragment.
  const std::string data = copyright_skel_data;
  EXPECT_EQ(data.substr(data.size() - 8), "by law.\n");
  // The class passes exactly the names its fragment uses.
  skel_set_render_hook([](const char *, const skel_names &used, const skel_names &passed) {
    EXPECT_EQ(used.texts, passed.texts);
    EXPECT_EQ(used.flags, passed.flags);
    EXPECT_EQ(used.slots, passed.slots);
  });
  testing::internal::CaptureStdout();
  print_copyright();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), out.str());
  skel_set_render_hook({});
}

}  // namespace
