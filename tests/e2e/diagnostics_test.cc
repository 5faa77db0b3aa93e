// End-to-end: what the tool says about a description beyond its errors (the warnings about
// what the generated program cannot do as written) and the hint lines after its errors.
// argwright-doc reads with the same reader and must say the same.
#include <gtest/gtest.h>

#include "e2e.h"

namespace {

using awtest::RunResult;

struct Case {
  const char *what;
  std::string awd;  // written as prog.awd after a package line
  // Compared for equality, not searched for a part: an empty string demands silence, and an extra,
  // missing or reordered message fails the row.
  std::string err;  // the whole standard error
};

// The tool on prog.awd; argwright-doc must print the same (with status 0 or 1 alike).
RunResult run_both(const std::string &awd, const std::vector<std::string> &extra = {}) {
  // A fresh directory for each call, as the check for cmdline.c below would be fooled by the
  // output of an earlier case. Both programs run inside it and get the bare file name, which is
  // why messages start with prog.awd and no directory.
  awtest::TempDir dir;
  dir.write("prog.awd", awd);
  std::vector<std::string> args{"-i", "prog.awd"};
  args.insert(args.end(), extra.begin(), extra.end());
  RunResult tool = awtest::run_tool(args, "", dir.path());
  RunResult doc = awtest::run_doc({"-i", "prog.awd", "-f", "man", "--program-name=p"}, "", dir.path());
  // These are EXPECTs, not ASSERTs, so a difference between the two programs is recorded and the
  // tool's result still goes back to the caller, which checks it against the expected text. The
  // result of argwright-doc is used only here.
  EXPECT_EQ(doc.err, tool.err) << "argwright-doc differs";
  EXPECT_EQ(doc.status, tool.status);
  // Checks both directions: a run that only warns (status 0) must still write its output, and a
  // refused description must leave no cmdline.c behind.
  EXPECT_EQ(awtest::file_exists(dir.file("cmdline.c")), tool.status == 0);
  return tool;
}

// Exactly one line, newline included. A second line here would shift the line number in nearly
// every expected message of this file.
const std::string kPackage = "package \"p\"\n";

// Each case's description, after the package line and the given prefix, ends with status.
template <size_t N>
void expect_reports(const Case (&cases)[N], int status, const std::string &before = "",
                    const std::string &after = "") {
  // The array is taken by reference so that N is deduced and a table is passed whole. The text
  // before and after the description lets rows hold only the part that varies: "short
  // default=\"70000\"" becomes option "o" - "d" short default="70000" optional.
  for (const Case &c : cases) {
    // Also labels failures raised inside run_both, whose own lines are the same for every row.
    SCOPED_TRACE(c.what);
    RunResult r = run_both(kPackage + before + c.awd + after);
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.err, c.err);
  }
}

// Each default at the edge of what the program's reader of its kind stores, and one past it.
TEST(Diagnostics, DefaultsOutsideTheRangeOfTheirKindWarn) {
  auto range = [](const char *kind, const char *value, const char *range) {
    return std::string("prog.awd:2: warning: option 'o' default \"") + value + "\" is out of range for " + kind +
           " (" + range + ")\n";
  };
  // Runs from the signed minimum to the unsigned maximum, 2^32 - 1, since either reading of the 32
  // bits is accepted. So 4294967295 and 0xffffffff pass silently and 4294967296 is the first value
  // to warn. short follows the same pattern with 16 bits.
  const char *const int_range = "-2147483648 to 4294967295";
  const char *const short_range = "-32768 to 65535";
  // Unlike int and short, the upper end is the signed maximum, 2^63 - 1, so 9223372036854775808
  // already warns. The longlong row expects the same bounds.
  const char *const long_range = "-9223372036854775808 to 9223372036854775807";
  // For the floating kinds only overflow warns: 3.4e38 lies just under the float maximum and
  // 3.5e38 just over it, while values too small to represent and an explicit infinity are silent.
  // The longdouble row expects the bounds of double, so 1e400 warns even where long double itself
  // could hold it. An empty int default is silent too.
  const Case cases[] = {
      {"int, largest unsigned", "int default=\"4294967295\"", ""},
      {"int, in hexadecimal", "int default=\"0xffffffff\"", ""},
      {"int, smallest", "int default=\"-2147483648\"", ""},
      {"int, too large", "int default=\"99999999999\"", range("int", "99999999999", int_range)},
      {"int, one past", "int default=\"4294967296\"", range("int", "4294967296", int_range)},
      {"int, below", "int default=\"-2147483649\"", range("int", "-2147483649", int_range)},
      {"int, empty", "int default=\"\"", ""},
      {"short, largest", "short default=\"65535\"", ""},
      {"short, too large", "short default=\"70000\"", range("short", "70000", short_range)},
      {"short, below", "short default=\"-32769\"", range("short", "-32769", short_range)},
      {"long, beyond strtol", "long default=\"9223372036854775808\"",
       range("long", "9223372036854775808", long_range)},
      {"longlong, beyond strtoll", "longlong default=\"-99999999999999999999\"",
       range("longlong", "-99999999999999999999", long_range)},
      {"float, largest", "float default=\"3.4e38\"", ""},
      {"float, beyond", "float default=\"3.5e38\"", range("float", "3.5e38", "-3.40282e+38 to 3.40282e+38")},
      {"float, an underflow is stored", "float default=\"1e-50\"", ""},
      {"float, infinity is stored", "float default=\"-inf\"", ""},
      {"double, overflow", "double default=\"-1e400\"", range("double", "-1e400", "-1.79769e+308 to 1.79769e+308")},
      {"longdouble, read as a double", "longdouble default=\"1e400\"",
       range("longdouble", "1e400", "-1.79769e+308 to 1.79769e+308")},
      {"double, underflow", "double default=\"1e-400\"", ""},
      {"multiple", "short default=\"-99999\" multiple", range("short", "-99999", short_range)},
  };
  // Status 0 throughout: an out-of-range default is reported but does not stop the generation.
  expect_reports(cases, 0, "option \"o\" - \"d\" ", " optional\n");
}

TEST(Diagnostics, WhatTheProgramCannotDoAsWrittenWarns) {
  // Rows are whole lines here, so no prefix is passed. Bounds are read as decimal numbers: 010-9
  // means 10 to 9 and warns, whereas an octal reading (8 to 9) or a comparison as text would let
  // it pass. 3- has no upper bound to fall below. The last row is silent because no
  // configuration-file parser is asked for; the next test adds one.
  const Case cases[] = {
      {"bounds never met", "option \"o\" - \"d\" multiple(3-1) optional\n",
       "prog.awd:2: warning: option 'o' occurrence bounds (3-1) can never be met: the lower bound is above the "
       "upper one\n"},
      {"bounds compared as numbers", "option \"o\" - \"d\" multiple(010-9) optional\n",
       "prog.awd:2: warning: option 'o' occurrence bounds (010-9) can never be met: the lower bound is above the "
       "upper one\n"},
      {"bounds met", "option \"o\" - \"d\" multiple(09-10) optional\noption \"q\" - \"d\" multiple(3-) optional\n",
       ""},
      {"an empty value", "option \"o\" - \"d\" values=\"\" optional\n",
       "prog.awd:2: warning: option 'o' lists the empty value \"\", which only an empty argument matches\n"},
      {"a value listed twice, or three times: one warning", "option \"o\" - \"d\" values=\"a\",\"b\",\"a\",\"a\" optional\n",
       "prog.awd:2: warning: option 'o' lists the value \"a\" more than once\n"},
      {"an enum value listed twice", "option \"o\" - \"d\" values=\"a\",\"a\" enum optional\n",
       "prog.awd:2: warning: option 'o' lists the value \"a\" more than once\n"},
      {"a blank in a long name", "option \"dry run\" - \"d\" optional\n",
       "prog.awd:2: warning: option 'dry run' has a blank in its long name: on a command line it must be quoted "
       "as one word\n"},
      {"include without a configuration-file parser", "option \"include\" - \"d\" string optional\n", ""},
  };
  expect_reports(cases, 0);
}

// The configuration file's include lines take the name: a warning of the generation, given
// the parser that reads such files, whether asked for on the command line or in the args.
TEST(Diagnostics, IncludeOptionWithAConfigurationFileParserWarns) {
  const std::string option = "option \"include\" - \"d\" string optional\n";
  auto warning = [](int line) {
    return "prog.awd:" + std::to_string(line) +
           ": warning: option 'include' cannot be given in a configuration file: its include lines take that name "
           "and read a file\n";
  };
  // A type of its own, since these rows need command-line arguments and hold the complete file
  // text, package line included.
  struct {
    std::string awd;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {kPackage + option, {"--conf-parser"}, warning(2)},
      {"args \"--conf-parser\"\n" + kPackage + option, {}, warning(3)},
      {kPackage + option, {"--string-parser"}, ""},
  };
  // Runs the tool alone. run_both would demand the same standard error from argwright-doc, which
  // it never gives the extra arguments.
  for (const auto &c : cases) {
    awtest::TempDir dir;
    dir.write("prog.awd", c.awd);
    std::vector<std::string> args{"-i", "prog.awd"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = awtest::run_tool(args, "", dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(awtest::file_exists(dir.file("cmdline.c")));
  }
}

// Values whose constants are one identifier make a program that cannot tell them apart.
TEST(Diagnostics, EnumValuesWithOneConstantAreRefused) {
  // In the first row '-' turns into MINUS_, so a-b becomes aMINUS_b, the spelling of the other
  // value. In the second the unrelated x comes first, which shows that the message names the two
  // clashing values and not simply the first ones listed.
  const Case cases[] = {
      {"minus written out", "option \"o\" - \"d\" values=\"a-b\",\"aMINUS_b\" enum optional\n",
       "prog.awd:2: values 'a-b' and 'aMINUS_b' of option 'o' give the same identifier\n"},
      {"blank and underscore", "option \"o\" - \"d\" values=\"x\",\"a b\",\"a_b\" enum optional\n",
       "prog.awd:2: values 'a b' and 'a_b' of option 'o' give the same identifier\n"},
  };
  expect_reports(cases, 1);
  // A string option has no constants: the same values are fine.
  RunResult r = run_both(kPackage + "option \"o\" - \"d\" values=\"a-b\",\"aMINUS_b\" optional\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

// The report of an error stays as it is; a hint line may follow it.
TEST(Diagnostics, ErrorsEndWithAHintAtTheFix) {
  // Seventeen characters with the trailing blank; the caret positions below depend on that length.
  const std::string o = "option \"o\" o \"d\" ";
  auto caret = [](int column) { return "prog.awd:2: " + std::string(column, ' ') + "^\n"; };
  const Case cases[] = {
      {"misspelt property", o + "int defualt=\"3\"",
       "prog.awd:2: syntax error d\nprog.awd:2: " + o + "int defualt=\"3\"\nprog.awd:2:                       ^\n"
       "prog.awd:2: hint: 'defualt' is no keyword; did you mean 'default'?\n"},
      {"misspelt statement", "optoin \"o\" o \"d\"",
       "prog.awd:2: syntax error o\nprog.awd:2: optoin \"o\" o \"d\"\nprog.awd:2:  ^\n"
       "prog.awd:2: hint: 'optoin' is no keyword; did you mean 'option'?\n"},
      {"a keyword with more letters", "options \"o\" o \"d\"",
       "prog.awd:2: syntax error s\nprog.awd:2: options \"o\" o \"d\"\nprog.awd:2:        ^\n"
       "prog.awd:2: hint: 'options' is no keyword; did you mean 'option'?\n"},
      {"a kind that starts with a kind word", o + "integer",
       "prog.awd:2: syntax error e\nprog.awd:2: " + o + "integer\nprog.awd:2:                      ^\n"
       "prog.awd:2: hint: 'integer' is no kind; the kinds are string, int, short, long, longlong, float, double, "
       "longdouble, enum and flag\n"},
      {"a kind of another language", o + "bool",
       "prog.awd:2: syntax error b\nprog.awd:2: " + o + "bool\nprog.awd:2:                   ^\n"
       "prog.awd:2: hint: 'bool' is no kind; the kinds are string, int, short, long, longlong, float, double, "
       "longdouble, enum and flag\n"},
      {"an unquoted value, named whole", o + "double default=1.5e3",
       "prog.awd:2: syntax error 1\nprog.awd:2: " + o + "double default=1.5e3\n" + caret(33) +
           "prog.awd:2: hint: values are written in double quotes: \"1.5e3\"\n"},
      {"an unquoted name", "option verbose v \"d\"",
       "prog.awd:2: syntax error v\nprog.awd:2: option verbose v \"d\"\nprog.awd:2:         ^\n"
       "prog.awd:2: hint: values are written in double quotes: \"verbose\"\n"},
      {"a word unlike any keyword: no hint", o + "int optional foo",
       "prog.awd:2: syntax error f\nprog.awd:2: " + o + "int optional foo\n" + caret(31)},
      {"two letters for a short option: no guess", "option \"o\" nm \"d\"",
       "prog.awd:2: syntax error m\nprog.awd:2: option \"o\" nm \"d\"\n" + caret(13)},
      {"a missing string before the next statement: no quotes hint", o + "values=\"a\",\noption \"p\" p \"d\"",
       "prog.awd:3: syntax error option\nprog.awd:3: option \"p\" p \"d\"\nprog.awd:3:       ^\n"},
      {"flag with optional", o + "flag off optional",
       "prog.awd:2: invalid specification for this kind of option\n"
       "prog.awd:2: hint: a flag takes neither required nor optional\n"},
      {"flag state as a default", o + "flag default=\"on\"",
       "prog.awd:2: you must specify the default flag status\nprog.awd:2: hint: write: flag on\n"},
      {"flag with its state and a default", o + "flag off default=\"off\"",
       "prog.awd:2: invalid specification for this kind of option\nprog.awd:2: hint: write: flag off\n"},
      {"flag with an argument's property", o + "flag on multiple",
       "prog.awd:2: invalid specification for this kind of option\n"
       "prog.awd:2: hint: a flag takes no argument, and so no multiple, argoptional, typestr or values\n"},
      {"a state without flag", o + "int on",
       "prog.awd:2: invalid specification for this kind of option\n"
       "prog.awd:2: hint: on and off are the states of a flag; write: flag on, or flag off (or leave them out)\n"},
      {"default no number", o + "int default=\"ten\" optional",
       "prog.awd:2: invalid default value\n"
       "prog.awd:2: hint: the default \"ten\" is no int: write a whole number such as \"10\", \"-1\" or \"0x1F\"\n"},
      {"default no floating number", o + "float default=\"1,5\" optional",
       "prog.awd:2: invalid default value\n"
       "prog.awd:2: hint: the default \"1,5\" is no float: write a number such as \"1.5\" or \"2e-3\"\n"},
      {"default not a value", o + "values=\"a\",\"b\" default=\"c\" optional",
       "prog.awd:2: invalid default value\nprog.awd:2: hint: the default \"c\" must be one of the values \"a\", "
       "\"b\"\n"},
      {"value no number", o + "int values=\"1\",\"two\" optional",
       "prog.awd:2: invalid numeric value\n"
       "prog.awd:2: hint: the value \"two\" is no int: write a whole number such as \"10\", \"-1\" or \"0x1F\"\n"},
      {"letter taken", "option \"alpha\" x \"d\" optional\noption \"beta\" x \"d\" optional",
       "prog.awd:3: short option redefined 'x'\nprog.awd:3: hint: option 'alpha' (line 2) has the letter 'x' "
       "already\n"},
      {"name taken", "option \"alpha\" x \"d\" optional\n\noption \"alpha\" y \"d\" optional",
       "prog.awd:4: long option redefined 'alpha'\nprog.awd:4: hint: option 'alpha' (line 2) has that name "
       "already\n"},
      {"unterminated string: where it starts", "text \"one\\\ntwo\nthree\n",
       "prog.awd:2: syntax error \nprog.awd:2: text \"one\\\nprog.awd:2:      ^\n"
       "prog.awd:2: hint: this string has no closing double quote\n"},
      {"a quote left out: the next one closes the string", "purpose \"one\nversion \"1\"\n",
       "prog.awd:3: syntax error 1\nprog.awd:3: hint: the string before this starts on line 2; is a closing "
       "double quote missing there?\n"},
  };
  // Status 1 also makes run_both require that no cmdline.c was written and that argwright-doc
  // prints the same hints.
  expect_reports(cases, 1);
}

// An editor's byte-order mark before the first line is skipped; anywhere else it is no
// character of the language.
TEST(Diagnostics, ByteOrderMarkAtTheStartIsSkipped) {
  // The mark as its three UTF-8 bytes.
  const std::string bom = "\xEF\xBB\xBF";
  RunResult r = run_both(bom + kPackage + "option \"o\" o \"d\" optional\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  r = run_both(kPackage + bom + "option \"o\" o \"d\" optional\n");
  EXPECT_EQ(r.status, 1);
  // Away from the start of the file the mark is read byte by byte: the error names its first byte
  // alone, while the echoed source line carries all three.
  EXPECT_EQ(r.err, "prog.awd:2: syntax error \xEF\nprog.awd:2: " + bom + "option \"o\" o \"d\" optional\nprog.awd:2: ^\n");
}

}  // namespace
