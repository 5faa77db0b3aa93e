// The template engine: generate_string, the rendering rules, malformed fragments, names,
// declarations; the fragment compiler and the cross build's embedding.
#include "skel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <sstream>

#include "tool_shared.h"
#include "c_source_skel.inc"
#include "copyright.h"
#include "copyright_skel.inc"
#include "skels_build.h"
#include "support.h"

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
  // An empty text without a callback writes nothing: a block place leaves no line, an inline
  // one only its blanks.
  const std::string none;
  out.str("");
  skel_render("test", "{\n  $call generate_mark$\n}", {{"mark", &none}}, {}, out, 1);
  skel_render("test", fragment, {{"mark", &none}}, {}, out, 1);
  EXPECT_EQ(out.str(), joined({"{\n", " }", "  |"}));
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

// A table of two columns, a text and a flag, as a binding passes its rows.
struct Row {
  std::string name;
  bool on = false;
};

std::string render_rows(const char *fragment, const std::vector<Row> &rows, unsigned indent = 0) {
  std::ostringstream out;
  skel_render("rows", fragment, {{"name", &name_value}}, {{"on", true}}, out, indent, {},
              {{"t", rows.size(), sizeof(Row),
                {{"name", rows.empty() ? nullptr : &rows[0].name, nullptr},
                 {"on", nullptr, rows.empty() ? nullptr : &rows[0].on}}}});
  return out.str();
}

TEST(Skel, ForRendersItsBodyOncePerRow) {
  const std::vector<Row> rows{{"x", true}, {"y\nz", false}, {"", true}};
  const struct {
    const char *fragment;
    std::vector<Row> rows;
    unsigned indent;
    std::string expected;
  } cases[] = {
      // The lines of $for$ and $end$ write nothing; the body's lines are indented.
      {"{\n$for t$\n  <$t.name$>\n$end$\n}", rows, 2, "{\n    <x>\n    <y\n  z>\n    <>\n  }"},
      {"{\n$for t$\n  $t.name$\n$end$\n}", rows, 2, "{\n    x\n    y\n    z\n    \n  }"},
      {"{\n$for t$\n  <$t.name$>\n$end$\n}", {}, 0, "{\n}"},
      // Inline, with the caller's texts and conditions on the columns as flags and texts.
      {"$name$:$for t$$if t.on$+$else$-$end$$if t.name == \"y\"$Y$end$$if on$,$end$$end$.",
       {{"x", true}, {"y", false}, {"", true}}, 0, "a:+,-Y,+,."},
  };
  for (const auto &c : cases) EXPECT_EQ(render_rows(c.fragment, c.rows, c.indent), c.expected) << c.fragment;
  EXPECT_EQ(skel_used_names("rows", "$for t$$t.name$$if t.on$$end$$end$").tables, (std::vector<std::string>{"t"}));
  EXPECT_TRUE(skel_used_names("rows", "$for t$$t.name$$if t.on$$end$$end$").texts.empty());
}

TEST(SkelDeathTest, ColumnsStandInsideTheirFor) {
  const std::pair<const char *, const char *> cases[] = {
      {"$t.name$", "outside the \\$for\\$ of its table"},
      {"$for t$$end$$if t.on$$end$", "outside the \\$for\\$ of its table"},
      {"$for t$$u.name$$end$", "outside the \\$for\\$ of its table"},
      {"$for t$$for t$$end$$end$", "a \\$for\\$ inside a \\$for\\$"},
      {"$for t$a$else$b$end$", "\\$else\\$ in a \\$for\\$"},
      {"$for t$", "without \\$end\\$"},
      {"$for u$$end$", "no table \"u\""},
      {"$for t$$t.other$$end$", "no text column \"t.other\""},
  };
  for (const auto &[fragment, message] : cases)
    EXPECT_DEATH(render_rows(fragment, {{"x", true}}), message) << fragment;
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
  // A name passed twice is reported twice, for the fragments test to see.
  std::vector<std::string> passed;
  skel_set_render_hook([&](const char *, const skel_names &, const skel_names &p) { passed = p.texts; });
  skel_render("hooked", "$x$", {{"x", &v}, {"y", &v}, {"x", &v}}, {}, out, 0);
  skel_set_render_hook({});
  EXPECT_EQ(passed, (std::vector<std::string>{"x", "x", "y"}));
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

TEST(Skel, DeclarationsAreReadAndWriteNothing) {
  skel_register("skel_test_declared_piece", "$if on$[$name$]$end$");
  const char *body = "  $call generate_mark$ $desc$\n$include skel_test_declared_piece$";
  static const std::string fragment =
      joined({"$# What it is.\n", "$#\n", "$text: name$ $# the name\n", "$text:  desc  $\n", "$flag: on$\n",
              "  $# among them\n", "$slot: generate_mark$\n", body});
  const skel_interface f = skel_read_interface("declared", fragment.c_str());
  EXPECT_TRUE(f.declares);
  EXPECT_EQ(f.comment, (std::vector<std::string>{"What it is.", ""}));
  ASSERT_EQ(f.texts.size(), 2u);
  EXPECT_EQ(f.texts[0].names, (std::vector<std::string>{"name"}));
  EXPECT_EQ(f.texts[0].note, "the name");
  EXPECT_EQ(f.texts[1].names, (std::vector<std::string>{"desc"}));
  EXPECT_EQ(f.texts[1].note, "");
  ASSERT_EQ(f.flags.size(), 1u);
  ASSERT_EQ(f.slots.size(), 1u);
  EXPECT_EQ(f.slots[0].names, (std::vector<std::string>{"generate_mark"}));
  EXPECT_EQ(f.includes, (std::vector<std::string>{"skel_test_declared_piece"}));
  EXPECT_EQ(render(fragment.c_str(), 1), render(body, 1));
  // Without declarations: notes at the top are notes, and nothing is declared.
  const skel_interface plain = skel_read_interface("plain", "$# a note\n$name$");
  EXPECT_FALSE(plain.declares);
  EXPECT_TRUE(plain.texts.empty());
  EXPECT_EQ(render("$# a note\n$name$", 0), "a");
  // An empty list declares a fragment without parameters.
  EXPECT_TRUE(skel_read_interface("none", "$text:$\nx").declares);
  EXPECT_EQ(render("$text:$\nx", 0), "x");
}

TEST(Skel, CommentTextsAreEscapedWhereTheyArePlaced) {
  const std::string text = "a */ b /* c ?" "?= d ?" "?" "?( e ?" "? f";  // split: no trigraph here
  std::ostringstream out;
  skel_render("comment", "$comment: note$\n$text: raw$\n/* $note$ */ $raw$", {{"note", &text}, {"raw", &text}}, {},
              out, 0);
  EXPECT_EQ(out.str(), "/* a * / b / * c ?\\?= d ?" "?\\?( e ?" "? f */ " + text);
  EXPECT_TRUE(skel_read_interface("comment", "$comment: note$\n$note$").texts.at(0).comment);
  // What ends or opens no comment is left as it is.
  EXPECT_EQ(skel_comment_text("a * / b / * c / ** / d"), "a * / b / * c / ** / d");
  EXPECT_EQ(skel_comment_text("a /**/ d"), "a / ** / d");
}

// A text placed in a string literal: the escapes standard C reads stay, the others print as
// written; trigraphs are taken apart (the '?' pairs are split so that this file holds none).
TEST(Skel, LiteralTextsAreEscapedWhereTheyArePlaced) {
  const struct {
    const char *text, *expected;
  } cases[] = {
      {"plain text", "plain text"},
      {R"(a\gb\q)", R"(a\\gb\\q)"},
      {R"(\e[1mbold\E[0m)", R"(\033[1mbold\033[0m)"},
      {R"(\x41\x0041\x100\x\xg)", R"(\x41\x0041\\x100\\x\\xg)"},
      {R"(\u00e9\U0010FFFF\u0024\u0041\u12\uD800\U00110000)", R"(\u00e9\U0010FFFF\u0024\\u0041\\u12\\uD800\\U00110000)"},
      {R"(\101\0\377\400\777\8)", R"(\101\0\377\\400\\777\\8)"},
      {R"(say \"hi\" \\ \n\t\a\v\?)", R"(say \"hi\" \\ \n\t\a\v\?)"},
      {"two\nlines\r", R"(two\nlines\r)"},
      {"?" "?= ?" "?" "?( ?" "? ?" "?x ?\\?" "?-", "?\\?= ?" "?\\?( ?" "? ?" "?x ?\\?\\?-"},
      {"ends in \\", R"(ends in \\)"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c_literal_text(c.text), c.expected) << c.text;
    // What the engine writes is escaped already: escaping it again changes nothing.
    EXPECT_EQ(c_literal_text(c.expected), c.expected) << c.text;
  }
  const std::string text = R"(a\g ?)" R"(?= \"q\")";  // a literal's content: its quotes escaped
  std::ostringstream out;
  // Only the places are escaped: the fragment's own code, character literals and comments
  // stand as written, and so does a text placed elsewhere.
  skel_render("literal", "$literal: value$\n$text: raw$\n\"$value$\" '\\'' /* \\g */ $raw$",
              {{"value", &text}, {"raw", &text}}, {}, out, 0);
  EXPECT_EQ(out.str(), R"("a\\g ?\?= \"q\"" '\'' /* \g */ )" + text);
  EXPECT_TRUE(skel_read_interface("literal", "$literal: value$\n$value$").texts.at(0).literal);
}

TEST(SkelDeathTest, DeclarationsMustMatchThePlaces) {
  skel_register("skel_test_declaring", "$text: name$\n$name$");
  const std::pair<const char *, const char *> cases[] = {
      {"$text: name desc$\n$name$", "declares the text \"desc\" and does not use it"},
      {"$text: name$\n$name$$desc$", "uses the text \"desc\" and does not declare it"},  // misspelt
      {"$text: on$\n$if on$x$end$", "\"on\""},                                           // another kind
      {"$flag: on$\n$text: name$\n$if on$$name$$end$", ""},                              // fine
      {"$text: name name$\n$name$", "declares \"name\" twice"},
      {"$text: mark$\n$slot: generate_mark$\n$call generate_mark$$mark$", "declares \"mark\" twice"},
      {"$slot: generate_mark$\n$call generate_mark$$call generate_lines$", "\"generate_lines\""},
      {"$flag: on$\nx\n$text: name$\n$if on$$name$$end$", "only in the lines at the top"},
      {"$text: name$\n  $text: desc$\n$name$$desc$", "only in the lines at the top"},
      {"$text: name\n$name$", "not closed"},
      {"$text: name$ x\n$name$", "only a note may follow"},
      {"$slot: mark$\n", "bad name \"mark\""},
      {"$text: 9x$\n", "bad name \"9x\""},
      {"$text: name$\n$include skel_test_declaring$", "is included"},
      {"$rows: t u$\n$text: t.a u.b$\n$for t$$t.a$$end$$for u$$u.b$$end$", "the columns of one table"},
      {"$rows: t$\n$text: t.a name$\n$for t$$t.a$$end$$name$", "the columns of one table"},
  };
  for (const auto &[fragment, message] : cases) {
    if (*message)
      EXPECT_DEATH(render(fragment, 0), message) << fragment;
    else
      EXPECT_EQ(render(fragment, 0), "a") << fragment;
  }
}

// The compiler (argwright_skelc) of a native build and the embedding of a cross build
// (cmake/embed_skel.cmake) write the same binding: for every fragment of the tree, and for
// a fixture with every form of the declarations.
std::string embedded_text(const std::string &inc, const std::string &name) {
  const std::string start = "static const char " + name + "_skel_data[] = {";
  const std::string::size_type at = inc.find(start);
  return at == std::string::npos ? "" : inc.substr(at, inc.find("};", at) - at);
}

awtest::RunResult embed(const std::string &skel, const std::string &dir, const std::string &name) {
  return awtest::run({ARGWRIGHT_SKEL_CMAKE_COMMAND, "-DIN=" + skel, "-DOUT=" + dir + "/" + name + "_skel.inc",
                      "-DNAME=" + name, "-DBINDING_DIR=" + dir, "-P", ARGWRIGHT_SKEL_EMBED_SCRIPT});
}

TEST(SkelCompiler, CrossBuildWritesTheBindingsOfTheBuild) {
  awtest::TempDir dir;
  for (const std::string name : {ARGWRIGHT_SKEL_BINDINGS}) {
    const awtest::RunResult r =
        embed(std::string(ARGWRIGHT_SKEL_SOURCE_DIR) + "/" + name + ".skel", dir.path(), name);
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    const std::string built = std::string(ARGWRIGHT_SKEL_BUILD_DIR) + "/" + name;
    EXPECT_EQ(dir.read(name + ".h"), awtest::read_file(built + ".h")) << name;
    EXPECT_EQ(dir.read(name + ".cc"), awtest::read_file(built + ".cc")) << name;
    const std::string text = embedded_text(dir.read(name + "_skel.inc"), name);
    EXPECT_FALSE(text.empty()) << name;
    EXPECT_EQ(text, embedded_text(awtest::read_file(built + "_skel.inc"), name)) << name;
  }
}

TEST(SkelCompiler, FixtureBindingDepfileAndRole) {
  if (!*ARGWRIGHT_SKEL_COMPILER) GTEST_SKIP() << "a cross build has no fragment compiler";
  awtest::TempDir src, native, cross;
  src.write(
      "fixture.skel",
      joined({"$# A fixture: every form of the declarations.\n", "$#\n", "$#   indented\n",
              "$text: alpha beta$ $# two texts\n", "$text:$\n", "$flag: on  off$\n", "$text: gamma$\n",
              "$slot: generate_first$ $# the first slot\n", "$slot: generate_second$\n",
              "$rows: list$ $# a table\n", "$text: list.x$ $# a column\n", "$flag: list.on$\n", "$text: list.y$\n",
              "$# among the declarations\n", "$alpha$$beta$$gamma$$if on || off$$call generate_first$$end$\n",
              "$for list$$if list.on$$list.x$$end$$list.y$$end$\n", "$include fixture_piece$\n"}));
  src.write("fixture_piece.skel", "$call generate_second$\n");
  src.write("unrelated.skel", "$x$\n");
  auto compile = [&](std::vector<std::string> options) {
    std::vector<std::string> argv{ARGWRIGHT_SKEL_COMPILER};
    argv.insert(argv.end(), options.begin(), options.end());
    for (const char *f : {"fixture.skel", "fixture_piece.skel", "unrelated.skel"}) argv.push_back(src.file(f));
    return awtest::run(argv);
  };
  const std::string inc = native.file("fixture_skel.inc");
  awtest::RunResult r =
      compile({"--binding", native.path(), "--depfile", native.file("fixture.d"), inc, "fixture"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(embed(src.file("fixture.skel"), cross.path(), "fixture").status, 0);
  EXPECT_EQ(native.read("fixture.h"), cross.read("fixture.h"));
  EXPECT_EQ(native.read("fixture.cc"), cross.read("fixture.cc"));
  const std::string header = native.read("fixture.h");
  // The members in the order declared, texts, flags and the texts of the slots alike; then the
  // tables. A binding is data: no operation but the one that renders.
  for (const char *part :
       {"// A fixture: every form of the declarations.\n//\n//   indented\n",
        "  // two texts\n  std::string alpha;\n  std::string beta;\n  bool on = false;\n  bool off = false;\n"
        "  std::string gamma;\n  // the first slot\n  std::string first;  // written at $call generate_first$\n"
        "  std::string second;  // written at $call generate_second$\n"
        "  // a table\n  struct list_row {\n    // a column\n    std::string x;\n    bool on = false;\n"
        "    std::string y;\n  };\n"
        "  std::size_t list_rows = 0;\n  std::function<void(std::size_t, list_row &)> list;  // fills a row\n"})
    EXPECT_NE(header.find(part), std::string::npos) << part << " in\n" << header;
  EXPECT_EQ(header.find("virtual"), std::string::npos) << header;
  EXPECT_NE(native.read("fixture.cc").find("ARGWRIGHT_SKEL_REGISTER(fixture_piece);"), std::string::npos);
  // The fragment is made of its own file and the one it includes.
  EXPECT_EQ(native.read("fixture.d"),
            inc + ": " + src.file("fixture.skel") + " " + src.file("fixture_piece.skel") + "\n");
  // An unchanged header is left as it is, so that what includes it is not rebuilt.
  utimbuf old{946684800, 946684800};
  ASSERT_EQ(utime(native.file("fixture.h").c_str(), &old), 0);
  ASSERT_EQ(compile({"--binding", native.path(), inc, "fixture"}).status, 0);
  struct stat st {};
  ASSERT_EQ(stat(native.file("fixture.h").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, old.modtime);
  // Whether a fragment has a binding was settled by cmake: a change is told, not guessed.
  r = compile({inc, "fixture"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("fixture.skel declares its parameters now: run cmake again"), std::string::npos) << r.err;
  r = compile({"--binding", native.path(), native.file("piece_skel.inc"), "fixture_piece"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no longer declares"), std::string::npos) << r.err;
}

}  // namespace
