// The embedded getopt_long that --include-getopt puts into generated sources, compiled from its
// fragment into a C driver (tests/data/getopt) and compared with the C library's getopt_long.
//
// The comparison leaves out, by design, what the embedded version does not do, and none of the
// vectors or short-option strings of the driver reach these points:
//   - POSIXLY_CORRECT is never read: arguments are always permuted (the driver unsets it, so the
//     C library permutes too);
//   - a "+" or "-" at the head of the short-option string has no special meaning;
//   - there is no "-W foo" form ("W;" in the short-option string), and with it the C library
//     also refuses ';' as an option character, which the embedded version accepts like any other
//     (option letters of descriptions never include ';');
//   - there is no long-only mode (getopt_long, not getopt_long_only, is compared);
//   - the messages are worded differently, so the comparison runs with messages off and the
//     embedded messages are checked on their own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support.h"

namespace {

const std::string kData = ARGWRIGHT_SOURCE_DIR "/tests/data/getopt/";

std::string fragment_text() {
  std::string text = awtest::read_file(ARGWRIGHT_SOURCE_DIR "/src/cwriter/skels/custom_getopt_gen.skel");
  // The lines at its top that note and declare its parameters (it has none) write nothing.
  while (text.compare(0, 2, "$#") == 0 || text.compare(0, 7, "$text:$") == 0) text.erase(0, text.find('\n') + 1);
  // The file's final newline is not part of the fragment.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::vector<std::string> sanitizer_flags() {
  std::vector<std::string> flags;
  std::istringstream in(ARGWRIGHT_CC_FLAGS);
  for (std::string f; in >> f;) flags.push_back(f);
  return flags;
}

bool have_compiler(const std::string &name) {
  for (const auto &cc : awtest::c_compilers())
    if (cc == name) return true;
  return false;
}

// Parameter: "gcc" or "clang" (as C99), or "c++" (as C++ by the first compiler found).
class CustomGetopt : public ::testing::TestWithParam<const char *> {
 protected:
  void SetUp() override {
    std::string build = GetParam();
    bool as_cxx = build == "c++";
    std::string compiler = build;
    if (as_cxx) {
      if (awtest::c_compilers().empty()) GTEST_SKIP() << "no C compiler";
      compiler = awtest::c_compilers().front();
    } else if (!have_compiler(compiler)) {
      GTEST_SKIP() << compiler << " not found";
    }
    dir_.write("custom_getopt.c", fragment_text());
    std::vector<std::string> flags = sanitizer_flags();
    flags.push_back("-I" + dir_.path());
    awtest::RunResult r = awtest::compile(
        compiler, {kData + "driver.c", kData + "embedded_wrap.c", kData + "libc_wrap.c"},
        dir_.file("driver"), flags, "", as_cxx);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_EQ(r.err, "");  // no warnings either
  }

  awtest::RunResult drive(std::vector<std::string> args) {
    args.insert(args.begin(), dir_.file("driver"));
    return awtest::run(args);
  }

  awtest::TempDir dir_;
};

TEST_P(CustomGetopt, AgreesWithCLibrary) {
  awtest::RunResult r = drive({"diff"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("agree: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("MISMATCH"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");  // with opterr 0 neither implementation says anything
}

// Results that hold whatever the C library does; one line per call (result, optarg, optopt,
// long index, flag variable), then the final index and order of the vector.
TEST_P(CustomGetopt, ScansAsDescribed) {
  struct Case {
    std::vector<std::string> args;
    std::string trace;
  };
  const Case cases[] = {
      {{"p", "a", "-v", "b"},
       "'v' arg=(null) optopt=0 index=-1 flag=-1\n"
       "-1 optind=2 argv=p -v a b\n"},
      {{"p", "-v", "--", "-a"},
       "'v' arg=(null) optopt=0 index=-1 flag=-1\n"
       "-1 optind=3 argv=p -v -- -a\n"},
      // "--" ends up before the non-options skipped before it
      {{"p", "n", "-a", "--", "-v"},
       "'a' arg=(null) optopt=0 index=-1 flag=-1\n"
       "-1 optind=3 argv=p -a -- n -v\n"},
      {{"p", "-", "-v"},
       "'v' arg=(null) optopt=0 index=-1 flag=-1\n"
       "-1 optind=2 argv=p -v -\n"},
      {{"p", "-ab", "c"},
       "'a' arg=(null) optopt=0 index=-1 flag=-1\n"
       "'b' arg=c optopt=0 index=-1 flag=-1\n"
       "-1 optind=3 argv=p -ab c\n"},
      // an optional argument is taken only after '='
      {{"p", "--gamma", "x", "--gamma=y"},
       "'g' arg=(null) optopt=0 index=2 flag=-1\n"
       "'g' arg=y optopt=0 index=2 flag=-1\n"
       "-1 optind=3 argv=p --gamma --gamma=y x\n"},
      // dup and duplicate are the same option; verb is unique; flagged stores through its flag
      {{"p", "--du", "--verb", "--flagg"},
       "'d' arg=(null) optopt=0 index=8 flag=-1\n"
       "'v' arg=(null) optopt=0 index=3 flag=-1\n"
       "0 arg=(null) optopt=0 index=6 flag=7\n"
       "-1 optind=4 argv=p --du --verb --flagg\n"},
      {{"p", "--ver", "--version"},
       "'?' arg=(null) optopt=0 index=-1 flag=-1\n"
       "'V' arg=(null) optopt=0 index=4 flag=-1\n"
       "-1 optind=3 argv=p --ver --version\n"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"trace", "ab:g::vV"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    awtest::RunResult r = drive(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(awtest::lines(r.out), awtest::lines(c.trace)) << c.args[1];
  }
}

TEST_P(CustomGetopt, MessagesAreExact) {
  struct Case {
    std::string optstring;
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {"ab:", {"./prog", "--ver"}, "./prog: option `--ver' is ambiguous\n"},
      {"ab:", {"prog", "--verb=1"}, "prog: option `--verbose' doesn't allow an argument\n"},
      {"ab:", {"prog", "--bet"}, "prog: option `--bet' requires an argument\n"},
      {"ab:", {"prog", "--size=3"}, "prog: unrecognized option `--size=3'\n"},
      {"ab:", {"prog", "-az"}, "prog: invalid option -- z\n"},
      {"ab:", {"prog", "-ab"}, "prog: option requires an argument -- b\n"},
      // a leading ':' silences every message
      {":ab:", {"prog", "--ver", "--verb=1", "--bet", "--size=3", "-z", "-b"}, ""},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"trace", "-e", c.optstring};
    args.insert(args.end(), c.args.begin(), c.args.end());
    awtest::RunResult r = drive(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err) << c.args[1];
  }
}

// Each first scan stops early, once in the middle of the cluster -abc and once with the
// non-options n1 n2 skipped; its vector is freed (the sanitizer build catches any later use)
// and a fresh vector is scanned after custom_optind = 0.
TEST_P(CustomGetopt, RestartStartsFreshAtElementOne) {
  const std::string fresh =
      "'c' arg=(null) optopt=0 index=-1 flag=-1\n"
      "'b' arg=(null) optopt=0 index=-1 flag=-1\n"
      "-1 optind=3 argv=second -c -b y\n";
  awtest::RunResult r = drive({"restart"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(awtest::lines(r.out),
            awtest::lines("first scan: 'a'\n" + fresh + "first scan: 'a'\n" + fresh));
}

INSTANTIATE_TEST_SUITE_P(Builds, CustomGetopt, ::testing::Values("gcc", "clang", "c++"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           std::string name = info.param;
                           return name == "c++" ? std::string("cxx") : name;
                         });

// The template engine writes a fragment without '$' verbatim; ending on a line end keeps the
// item after it on a line of its own.
TEST(CustomGetoptFragment, IsVerbatimTextEndingInNewline) {
  std::string text = fragment_text();
  EXPECT_EQ(text.find('$'), std::string::npos);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
