// The tool's own command-line parser: help texts, values, defaults, repetitions and the
// string parser as the run sequence uses it.
#include "cmdline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support.h"

namespace {

// One entry of the expected help listing. An entry is one element of the parser's help arrays, not
// one printed line: an option whose description wraps is a single entry with embedded newlines.
struct HelpLine {
  // True for the explanatory paragraphs below an option, which only the detailed listing prints;
  // help_body leaves them out otherwise.
  bool details_only;
  // The text without the newline that help_body appends. A details paragraph that already ends in
  // a newline is therefore followed by an empty line in the output, and the entry with an empty
  // text prints as one blank line.
  const char *text;
};

// The listing of --detailed-help; --help prints the lines not marked details-only.
const HelpLine kHelpLines[] = {
    {false, "  -h, --help                    Print help and exit"},
    {false,
     "      --detailed-help           Print help, including all details and hidden\n"
     "                                  options, and exit"},
    {false, "  -V, --version                 Print version and exit"},
    {false,
     "\n"
     "Main options:"},
    {false, ""},
    {false, "  -i, --input=filename          input file (default std input)"},
    {false,
     "  -f, --func-name=name          name of generated function\n"
     "                                  (default=`cmdline_parser')"},
    {false,
     "  -a, --arg-struct-name=name    name of generated args info struct\n"
     "                                  (default=`argwright_args_info')"},
    {false, "  -F, --file-name=name          name of generated file  (default=`cmdline')"},
    {false, "      --output-dir=path         output directory"},
    {true,
     "  \n"
     "  if this option is not specified, the files are generated in the current\n"
     "  directory.\n"},
    {false, "      --header-output-dir=path  header output directory"},
    {false, "      --src-output-dir=path     source output directory"},
    {false, "  -c, --c-extension=ext         extension of c file  (default=`c')"},
    {false, "  -H, --header-extension=ext    extension of header file  (default=`h')"},
    {false, "  -l, --long-help               long usage line in help"},
    {true,
     "  \n"
     "  The usage line will print all the options, e.g.,\n"
     "\n"
     "  sample1 -iINT|--int-opt=INT [-h|--help]\n"},
    {false,
     "      --default-optional        by default, an option is considered optional if\n"
     "                                  not specified otherwise"},
    {false,
     "      --negatable-flags         every flag is negatable: --no-NAME sets it off,\n"
     "                                  --NAME on"},
    {false,
     "      --last-wins               an option of one value given again replaces its\n"
     "                                  value"},
    {false,
     "      --refuse-extra-args       without --unamed-opts, the program refuses\n"
     "                                  extra words on its command line"},
    {false,
     "      --command-optional        a program with commands may run without a\n"
     "                                  command"},
    {false,
     "  -u, --unamed-opts[=STRING]    accept options without names (e.g., file names)\n"
     "                                  (default=`FILES')"},
    {false,
     "\n"
     "The parser generated is thought to be used to parse the command line arguments.\n"
     "However, you can also generate parsers for configuration files, or strings that\n"
     "contain the arguments to parse, by using the following two options.\n"},
    {false, "  -C, --conf-parser             generate a config file parser"},
    {false,
     "  -S, --string-parser           generate a string parser (the string contains\n"
     "                                  the command line)"},
    {false,
     "      --env-prefix=PREFIX       an option not given takes its value from the\n"
     "                                  environment variable PREFIX_LONGNAME"},
    {false,
     "\n"
     "Additional options:"},
    {false,
     "  -G, --include-getopt          adds the code for getopt_long in the generated\n"
     "                                  C file"},
    {false, "      --response-files          the generated parser expands arguments @FILE"},
    {false, "  -n, --no-handle-help          do not handle --help|-h automatically"},
    {true,
     "  \n"
     "  If --no-handle-help is specified, the command line option --help|-h will not\n"
     "  be handled automatically, so the programmer will be able to print some other\n"
     "  information; then the function for printing the standard help output can be\n"
     "  used; this function is called <parser-name>_print_help.\n"
     "\n"
     "  Notice that, although the programmer can handle --help|-h manually, the\n"
     "  parser will return after finding such option: the other command line options,\n"
     "  if any, will be ignored.  In case you want to have full control on --help|-h,\n"
     "  you should use --ho-help.\n"},
    {false, "      --no-help                 do not add --help|-h automatically"},
    {true,
     "  \n"
     "  With this option you can disable the automatic addition of options --help|-h.\n"
     "  The programmer will then be able to add this option in the input file and\n"
     "  handle it as he sees fit.  Notice that --no-help will also disable the\n"
     "  automatic options --detailed-help and --full-help.\n"
     "\n"
     "  The programmer can still define options with short character h as he wants,\n"
     "  but he cannot define options help, unless he specifies --no-help (otherwise\n"
     "  an error will be printed).\n"},
    {false, "  -N, --no-handle-version       do not handle --version|-V automatically"},
    {false, "      --no-version              do not add --version|-V automatically"},
    {true,
     "  \n"
     "  See above the details about --no-handle-help and --no-help, respectively.\n"},
    {false, "  -e, --no-handle-error         do not exit on errors"},
    {true,
     "  \n"
     "  With this option, if the generated parser encounters an error (e.g., an\n"
     "  unknown option) it does not make the main program exit; instead, the parser\n"
     "  function returns a value different 0, and the main program can print a help\n"
     "  message.\n"},
    {false,
     "      --suggestions             name the closest options and values in the\n"
     "                                  messages of usage errors, and end each with a\n"
     "                                  line that points to --help"},
    {true,
     "  \n"
     "  With this option, an unknown long option is followed by the closest long\n"
     "  names (\"did you mean '--color'?\"), a value outside an option's accepted\n"
     "  values by the list of them and the closest, an invalid number names its\n"
     "  option and, out of range, the range; every usage error ends with \"Try 'PROG\n"
     "  --help' for more information.\" when the program has --help.\n"},
    {false,
     "      --usage-status=N          the exit status of the generated parser on a\n"
     "                                  usage error"},
    {true,
     "  \n"
     "  The status the parse functions exit with on an error (EXIT_FAILURE without\n"
     "  this option; 2 is the habit of many tools). With --no-handle-error the\n"
     "  functions still return EXIT_FAILURE, and the header defines\n"
     "  <PARSER>_USAGE_STATUS to N for the caller.\n"},
    {false,
     "      --show-required[=STRING]  in the output of help will specify which\n"
     "                                  options are mandatory, by using the optional\n"
     "                                  passed string  (default=`(mandatory)')"},
    {false, "      --strict-hidden           completely hide hidden options"},
    {false,
     "  -g, --gen-version             put argwright version in the generated file\n"
     "                                  (default=on)"},
    {false,
     "      --set-package=STRING      set the package name (override package defined\n"
     "                                  in the .awd file)"},
    {false,
     "      --set-version=STRING      set the version number (override version\n"
     "                                  defined in the .awd file)"},
    {false,
     "      --show-help               show the output of --help instead of generating\n"
     "                                  code"},
    {false,
     "      --show-full-help          show the output of --full-help (i.e., including\n"
     "                                  hidden options) instead of generating code"},
    {false,
     "      --show-detailed-help      show the output of --detailed-help (i.e.,\n"
     "                                  including details and hidden options) instead\n"
     "                                  of generating code"},
    {false,
     "      --show-version            show the output of --version instead of\n"
     "                                  generating code"},
    {false,
     "\n"
     "Please refer to the info manual for further explanations."},
};

// Builds what both help outputs print before the options. The version comes from the parser's own
// macro, so a new version needs no change here, while any change of the description or of the
// usage line does.
std::string help_header() {
  return std::string("argwright ") + CMDLINE_PARSER_VERSION +
         "\n"
         "\n"
         "This program generates a C function that uses getopt_long function\n"
         "to parse the command line options, validate them and fill a struct.\n"
         "\n"
         "Usage: argwright [OPTIONS]...\n"
         "\n";
}

// Joins the entries in table order, so the comparison with the real output checks order, wrapping
// and blank lines as well as wording. With detailed false, the entries marked details_only are
// skipped.
std::string help_body(bool detailed) {
  std::string body;
  for (const HelpLine &line : kHelpLines)
    if (detailed || !line.details_only) body += std::string(line.text) + "\n";
  // Each entry gets exactly one newline, in the same way for options, headings and details.
  return body;
}

// A parse into a fresh structure, with the messages of the parser captured.
class CmdlineParser : public testing::Test {
 protected:
  // Frees the structure only after a parse has filled it. Tests that already called
  // cmdline_parser_free reach this a second time, because parsed_ is not reset; that relies on the
  // free function leaving null pointers and zero counts behind, which
  // FreeReleasesAndIsHarmlessTwice checks.
  ~CmdlineParser() override {
    if (parsed_) cmdline_parser_free(&args_);
    free_argv();
  }

  // Parses "argwright" followed by args; returns the parser's result.
  int parse(const std::vector<std::string> &args) {
    // Drops the words of the previous call, so a test can parse several times in a loop. The
    // structure is not released here: a test that parses again calls cmdline_parser_free on args_
    // first.
    free_argv();
    // Word 0 is the program name, and the expected messages begin with it, as in "argwright: ".
    argv_.push_back(dup("argwright"));
    for (const auto &a : args) argv_.push_back(dup(a));
    // Ends the vector with a null pointer, as the argv of main does. It is not counted in argc:
    // parse({"-g"}) stores three entries and passes 2.
    argv_.push_back(nullptr);
    // Messages are caught rather than shown, so that tests of failing input can compare them. The
    // capture must end before the next one on stderr starts, which is why it is closed right after
    // the call.
    testing::internal::CaptureStderr();
    int rc = cmdline_parser(static_cast<int>(argv_.size() - 1), argv_.data(), &args_);
    err_ = testing::internal::GetCapturedStderr();
    // Set whatever the result was, since a failing parse may already have stored values for the
    // options before the bad one, and the destructor has to release them.
    parsed_ = true;
    return rc;
  }

  // The tool-options statement: a string parsed over the same structure.
  int parse_string(const char *text, int override = 1) {
    // Works on top of what an earlier parse left in args_, so call parse first. With override at 1
    // a value from the string replaces the earlier one; with 0 the earlier one stays. err_ is
    // replaced here too, so check the messages of the first parse before calling this.
    testing::internal::CaptureStderr();
    int rc = cmdline_parser_string2(text, &args_, "argwright", override, 0, 0);
    err_ = testing::internal::GetCapturedStderr();
    return rc;
  }

  // Copies a word into memory from malloc, because argv needs writable char pointers and free_argv
  // releases them with free. The extra byte carries the terminating zero, so an empty string still
  // takes one byte.
  static char *dup(const std::string &s) {
    char *p = static_cast<char *>(std::malloc(s.size() + 1));
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
  }

  // Releases every word, in whatever order the pointers now stand, as getopt_long may move words
  // that are not options to the end. The closing null pointer needs no special case, since free
  // ignores it. Clearing the vector makes a second call do nothing.
  void free_argv() {
    for (char *p : argv_) std::free(p);
    argv_.clear();
  }

  // The structure all the parses of a test share. It starts zeroed, and parse_string depends on it
  // keeping its contents between calls.
  argwright_args_info args_{};
  // What the latest parse or parse_string wrote to stderr; empty if it wrote nothing.
  std::string err_;

 private:
  // Owns the words of the latest command line, together with the null pointer that ends them.
  std::vector<char *> argv_;
  // Tells the destructor that args_ has been through the parser at least once.
  bool parsed_ = false;
};

// Compares the printed help with the table character by character, then checks the arrays behind
// it. A change to an option's text, place or wrapping has to be made in kHelpLines as well.
TEST_F(CmdlineParser, HelpAndDetailedHelpPrintTheListing) {
  ASSERT_EQ(parse({}), 0);
  testing::internal::CaptureStdout();
  cmdline_parser_print_help();
  std::string help = testing::internal::GetCapturedStdout();
  EXPECT_EQ(help, help_header() + help_body(false));

  testing::internal::CaptureStdout();
  cmdline_parser_print_detailed_help();
  std::string detailed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(detailed, help_header() + help_body(true));

  // The help arrays carry no length; a null pointer ends them, and both loops count up to it.
  size_t plain = 0;
  while (argwright_args_info_help[plain]) ++plain;
  size_t all = 0;
  while (argwright_args_info_detailed_help[all]) ++all;
  // These numbers follow from kHelpLines: 45 entries are not details-only and 8 are, which gives
  // 53 in the detailed array. Adding an option raises both, adding a details paragraph only the
  // second.
  EXPECT_EQ(plain, 45u);
  EXPECT_EQ(all, 53u);
  EXPECT_STREQ(argwright_args_info_usage, "Usage: argwright [OPTIONS]...");
  EXPECT_STREQ(argwright_args_info_description, "");

  testing::internal::CaptureStdout();
  cmdline_parser_print_version();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("argwright ") + CMDLINE_PARSER_VERSION + "\n");
}

// Guards the link between each field and its entry in the help array. An entry inserted in the
// array without moving the later links would make a field show its neighbour's text.
TEST_F(CmdlineParser, EachHelpFieldPointsAtItsOwnLine) {
  ASSERT_EQ(parse({}), 0);
  const struct {
    const char *help;
    const char *option_part;
  } cases[] = {
      {args_.help_help, "  -h, --help "},
      {args_.detailed_help_help, "      --detailed-help "},
      {args_.version_help, "  -V, --version "},
      {args_.input_help, "  -i, --input=filename "},
      {args_.func_name_help, "  -f, --func-name=name "},
      {args_.arg_struct_name_help, "  -a, --arg-struct-name=name "},
      {args_.file_name_help, "  -F, --file-name=name "},
      {args_.output_dir_help, "      --output-dir=path "},
      {args_.header_output_dir_help, "      --header-output-dir=path "},
      {args_.src_output_dir_help, "      --src-output-dir=path "},
      {args_.c_extension_help, "  -c, --c-extension=ext "},
      {args_.header_extension_help, "  -H, --header-extension=ext "},
      {args_.long_help_help, "  -l, --long-help "},
      {args_.default_optional_help, "      --default-optional "},
      {args_.unamed_opts_help, "  -u, --unamed-opts[=STRING] "},
      {args_.conf_parser_help, "  -C, --conf-parser "},
      {args_.string_parser_help, "  -S, --string-parser "},
      {args_.env_prefix_help, "      --env-prefix=PREFIX "},
      {args_.include_getopt_help, "  -G, --include-getopt "},
      {args_.response_files_help, "      --response-files "},
      {args_.no_handle_help_help, "  -n, --no-handle-help "},
      {args_.no_help_help, "      --no-help "},
      {args_.no_handle_version_help, "  -N, --no-handle-version "},
      {args_.no_version_help, "      --no-version "},
      {args_.no_handle_error_help, "  -e, --no-handle-error "},
      {args_.show_required_help, "      --show-required[=STRING] "},
      {args_.strict_hidden_help, "      --strict-hidden "},
      {args_.gen_version_help, "  -g, --gen-version "},
      {args_.set_package_help, "      --set-package=STRING "},
      {args_.set_version_help, "      --set-version=STRING "},
      {args_.show_help_help, "      --show-help "},
      {args_.show_full_help_help, "      --show-full-help "},
      {args_.show_detailed_help_help, "      --show-detailed-help "},
      {args_.show_version_help, "      --show-version "},
  };
  // Only the start of each text is compared, up to the length of the expected part. That part ends
  // in a blank, so a longer option name that begins in the same way cannot pass.
  for (const auto &c : cases) {
    // Has to be an assertion that stops the test, because strncmp must not be given a null
    // pointer.
    ASSERT_NE(c.help, nullptr) << c.option_part;
    EXPECT_EQ(std::strncmp(c.help, c.option_part, std::strlen(c.option_part)), 0)
        << c.option_part << " got: " << c.help;
  }
}

// An option that was not given still has its default in the _arg field, while its _orig field
// stays null and its _given count stays 0. The count, and not the value, tells whether the user
// typed the option.
TEST_F(CmdlineParser, DefaultsWithoutOptions) {
  ASSERT_EQ(parse({}), 0);
  EXPECT_STREQ(args_.func_name_arg, "cmdline_parser");
  EXPECT_STREQ(args_.arg_struct_name_arg, "argwright_args_info");
  EXPECT_STREQ(args_.file_name_arg, "cmdline");
  EXPECT_STREQ(args_.c_extension_arg, "c");
  EXPECT_STREQ(args_.header_extension_arg, "h");
  EXPECT_STREQ(args_.unamed_opts_arg, "FILES");
  EXPECT_STREQ(args_.show_required_arg, "(mandatory)");
  // The one flag here that is on by default, which is why giving it switches it off in the later
  // tests.
  EXPECT_EQ(args_.gen_version_flag, 1);
  // String options that have no default hold a null pointer, not an empty string, so the caller
  // must test them before use.
  for (char *arg : {args_.input_arg, args_.output_dir_arg, args_.header_output_dir_arg,
                    args_.src_output_dir_arg, args_.set_package_arg, args_.set_version_arg})
    EXPECT_EQ(arg, nullptr);
  EXPECT_EQ(args_.func_name_orig, nullptr);
  // The counts are unsigned, so one sum of 0 shows that each of the four is 0.
  EXPECT_EQ(args_.func_name_given + args_.input_given + args_.gen_version_given + args_.help_given, 0u);
  EXPECT_EQ(cmdline_parser_required(&args_, "argwright"), 0);
}

// Every string option in its short and long forms; the value and the text as typed.
TEST_F(CmdlineParser, StringOptionsTakeTheirValue) {
  // The fields are named by pointers to members, so that one loop can check any option. Between
  // them the rows use the four ways to write a value: "-i in.awd", "-fmy_parser", "--input=in.awd"
  // and "--arg-struct-name my_args". The last row, "--input=", yields an empty string and counts
  // as given, unlike an absent option, whose field is null.
  const struct {
    std::vector<std::string> args;
    char *argwright_args_info::*arg;
    char *argwright_args_info::*orig;
    unsigned argwright_args_info::*given;
    const char *value;
  } cases[] = {
      {{"-i", "in.awd"}, &argwright_args_info::input_arg, &argwright_args_info::input_orig,
       &argwright_args_info::input_given, "in.awd"},
      {{"--input=in.awd"}, &argwright_args_info::input_arg, &argwright_args_info::input_orig,
       &argwright_args_info::input_given, "in.awd"},
      {{"-fmy_parser"}, &argwright_args_info::func_name_arg, &argwright_args_info::func_name_orig,
       &argwright_args_info::func_name_given, "my_parser"},
      {{"--arg-struct-name", "my_args"}, &argwright_args_info::arg_struct_name_arg,
       &argwright_args_info::arg_struct_name_orig, &argwright_args_info::arg_struct_name_given, "my_args"},
      {{"-F", "gen/opts"}, &argwright_args_info::file_name_arg, &argwright_args_info::file_name_orig,
       &argwright_args_info::file_name_given, "gen/opts"},
      {{"--output-dir=out"}, &argwright_args_info::output_dir_arg, &argwright_args_info::output_dir_orig,
       &argwright_args_info::output_dir_given, "out"},
      {{"--header-output-dir", "inc"}, &argwright_args_info::header_output_dir_arg,
       &argwright_args_info::header_output_dir_orig, &argwright_args_info::header_output_dir_given, "inc"},
      {{"--src-output-dir=src"}, &argwright_args_info::src_output_dir_arg,
       &argwright_args_info::src_output_dir_orig, &argwright_args_info::src_output_dir_given, "src"},
      {{"-c", "cc"}, &argwright_args_info::c_extension_arg, &argwright_args_info::c_extension_orig,
       &argwright_args_info::c_extension_given, "cc"},
      {{"-Hhh"}, &argwright_args_info::header_extension_arg, &argwright_args_info::header_extension_orig,
       &argwright_args_info::header_extension_given, "hh"},
      {{"--set-package", "pkg"}, &argwright_args_info::set_package_arg, &argwright_args_info::set_package_orig,
       &argwright_args_info::set_package_given, "pkg"},
      {{"--set-version=1.2"}, &argwright_args_info::set_version_arg, &argwright_args_info::set_version_orig,
       &argwright_args_info::set_version_given, "1.2"},
      {{"--input="}, &argwright_args_info::input_arg, &argwright_args_info::input_orig,
       &argwright_args_info::input_given, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args[0]);
    ASSERT_EQ(parse(c.args), 0) << err_;
    EXPECT_STREQ(args_.*c.arg, c.value);
    EXPECT_STREQ(args_.*c.orig, c.value);
    EXPECT_EQ(args_.*c.given, 1u);
    // Releases the strings of this row before the next parse sets up the same structure again.
    cmdline_parser_free(&args_);
  }
}

// All the options stand on one command line, which also shows that none of them ends the parse
// early, as --help or --version would.
TEST_F(CmdlineParser, OptionsWithoutArgumentCountTheirOccurrence) {
  ASSERT_EQ(parse({"-l", "--default-optional", "-C", "-S", "-G", "-n", "--no-help", "-N", "--no-version",
                   "-e", "--strict-hidden", "--show-help", "--show-full-help", "--show-detailed-help",
                   "--show-version"}),
            0)
      << err_;
  for (unsigned given : {args_.long_help_given, args_.default_optional_given, args_.conf_parser_given,
                         args_.string_parser_given, args_.include_getopt_given, args_.no_handle_help_given,
                         args_.no_help_given, args_.no_handle_version_given, args_.no_version_given,
                         args_.no_handle_error_given, args_.strict_hidden_given, args_.show_help_given,
                         args_.show_full_help_given, args_.show_detailed_help_given,
                         args_.show_version_given})
    EXPECT_EQ(given, 1u);
  // Options with similar names are counted apart: --no-help and --show-help do not touch
  // help_given, and -N, --no-version and --show-version do not touch version_given.
  EXPECT_EQ(args_.help_given + args_.version_given + args_.unamed_opts_given, 0u);
}

// The option toggles its flag rather than setting it: from the default 1, one occurrence in either
// form gives 0.
TEST_F(CmdlineParser, GenVersionSwitchesTheFlag) {
  ASSERT_EQ(parse({"-g"}), 0);
  EXPECT_EQ(args_.gen_version_flag, 0);
  EXPECT_EQ(args_.gen_version_given, 1u);
  cmdline_parser_free(&args_);
  ASSERT_EQ(parse({"--gen-version"}), 0);
  EXPECT_EQ(args_.gen_version_flag, 0);
}

// Within one command line the short and the long form count as the same option, so "-g
// --gen-version" is a repetition. The message gives the long name, with the letter in brackets
// only if the option has one, as the --output-dir case shows.
TEST_F(CmdlineParser, RepeatedOptionFails) {
  EXPECT_NE(parse({"-g", "--gen-version"}), 0);
  EXPECT_EQ(err_, "argwright: `--gen-version' (`-g') option given more than once\n");
  // A failed parse needs the same release as a good one before the structure is used again.
  cmdline_parser_free(&args_);
  EXPECT_NE(parse({"--output-dir=a", "--output-dir", "b"}), 0);
  EXPECT_EQ(err_, "argwright: `--output-dir' option given more than once\n");
  cmdline_parser_free(&args_);
  EXPECT_NE(parse({"-i", "a", "--input=b"}), 0);
  EXPECT_EQ(err_, "argwright: `--input' (`-i') option given more than once\n");
}

// Without a value the two options keep their defaults; a value needs '=' or must be glued
// to the letter, otherwise it is a separate argument.
TEST_F(CmdlineParser, OptionalArguments) {
  // A null orig_value stands for an option given without a value: the default then remains in _arg
  // and nothing was typed to keep in _orig. For "-u SRC" the result is "FILES" and null, and the
  // parse still succeeds with SRC as a word of its own.
  const struct {
    std::vector<std::string> args;
    char *argwright_args_info::*arg;
    char *argwright_args_info::*orig;
    const char *value;
    const char *orig_value;
  } cases[] = {
      {{"-u"}, &argwright_args_info::unamed_opts_arg, &argwright_args_info::unamed_opts_orig, "FILES", nullptr},
      {{"--unamed-opts"}, &argwright_args_info::unamed_opts_arg, &argwright_args_info::unamed_opts_orig, "FILES",
       nullptr},
      {{"--unamed-opts=SRC"}, &argwright_args_info::unamed_opts_arg, &argwright_args_info::unamed_opts_orig, "SRC",
       "SRC"},
      {{"-uSRC"}, &argwright_args_info::unamed_opts_arg, &argwright_args_info::unamed_opts_orig, "SRC", "SRC"},
      {{"-u", "SRC"}, &argwright_args_info::unamed_opts_arg, &argwright_args_info::unamed_opts_orig, "FILES",
       nullptr},
      {{"--show-required"}, &argwright_args_info::show_required_arg, &argwright_args_info::show_required_orig,
       "(mandatory)", nullptr},
      {{"--show-required=(req)"}, &argwright_args_info::show_required_arg,
       &argwright_args_info::show_required_orig, "(req)", "(req)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args[0]);
    ASSERT_EQ(parse(c.args), 0) << err_;
    EXPECT_STREQ(args_.*c.arg, c.value);
    // EXPECT_STREQ accepts two null pointers as equal and tells null from an empty string, so the
    // rows without a value need no separate check.
    EXPECT_STREQ(args_.*c.orig, c.orig_value);
    cmdline_parser_free(&args_);
  }
  // An option directly after -u is not taken as its value either: both options are counted.
  ASSERT_EQ(parse({"-u", "--show-required"}), 0);
  EXPECT_EQ(args_.unamed_opts_given, 1u);
  EXPECT_EQ(args_.show_required_given, 1u);
}

// The caller prints: the parser returns at once, before later options are looked at.
TEST_F(CmdlineParser, HelpAndVersionReturnAtOnce) {
  // In the first three rows the words after the help option would fail by themselves: an unknown
  // option, -i without its value, and -g given twice. Success therefore shows that they were never
  // examined.
  const struct {
    std::vector<std::string> args;
    unsigned argwright_args_info::*given;
  } cases[] = {
      {{"--help", "--bogus"}, &argwright_args_info::help_given},
      {{"-h", "-i"}, &argwright_args_info::help_given},
      {{"--detailed-help", "-g", "-g"}, &argwright_args_info::detailed_help_given},
      {{"-V", "--input=x"}, &argwright_args_info::version_given},
      {{"--version"}, &argwright_args_info::version_given},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args[0]);
    // This captures stdout while parse captures stderr; the streams differ, so the two captures
    // may overlap.
    testing::internal::CaptureStdout();
    EXPECT_EQ(parse(c.args), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(err_, "");
    EXPECT_EQ(args_.*c.given, 1u);
    // Nothing after the help or version option was stored: -g and --input=x leave their counts at
    // 0.
    EXPECT_EQ(args_.input_given + args_.gen_version_given, 0u);
    cmdline_parser_free(&args_);
  }
}

// The bad words cover an unknown name, an unknown letter, a missing value in long and short form,
// and a value given to an option that takes none. "--no-h" fails for another reason: getopt_long
// accepts shortened names only if they are unique, and this one fits --no-help as well as
// --no-handle-help.
TEST_F(CmdlineParser, BadOptionsFailWithGetoptsMessage) {
  for (const char *bad : {"--bogus", "-x", "--input", "-f", "--long-help=yes", "--no-such-help", "--no-h"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(parse({"-l", bad}), 0);
    // Only the program name is compared, since the rest of the wording belongs to getopt_long and
    // differs between C libraries.
    EXPECT_NE(err_.find("argwright: "), std::string::npos) << err_;
    cmdline_parser_free(&args_);
  }
}

// Options given on both lines are no repetition here, because the second parse is told to
// override. Those that only the first line names keep their state, which shows that the structure
// was not set up anew.
TEST_F(CmdlineParser, ArgsStatementOverridesAndAddsToTheCommandLine) {
  ASSERT_EQ(parse({"--func-name=cli", "-g", "-S", "-u"}), 0) << err_;
  ASSERT_EQ(parse_string("--func-name=tool -g -c cc --unamed-opts=ARGS"), 0) << err_;
  EXPECT_STREQ(args_.func_name_arg, "tool");
  EXPECT_STREQ(args_.func_name_orig, "tool");
  // Counts add up over the two parses, 1 from the command line and 1 from the string, so a count
  // above 1 does not mean an error.
  EXPECT_EQ(args_.func_name_given, 2u);
  EXPECT_EQ(args_.gen_version_flag, 1);  // switched once on each line
  EXPECT_STREQ(args_.c_extension_arg, "cc");
  EXPECT_EQ(args_.string_parser_given, 1u);
  EXPECT_STREQ(args_.unamed_opts_arg, "ARGS");
  EXPECT_STREQ(args_.file_name_arg, "cmdline");
}

// Without override, an option that already has a count is passed over as a whole: value, count and
// flag stay. The second -g therefore does not switch the flag back, and it remains 0. The -l was
// not given before, so it is taken.
TEST_F(CmdlineParser, WithoutOverrideTheEarlierValueStays) {
  ASSERT_EQ(parse({"--func-name=cli", "-g"}), 0);
  ASSERT_EQ(parse_string("--func-name=tool -g -l", 0), 0) << err_;
  EXPECT_STREQ(args_.func_name_arg, "cli");
  EXPECT_EQ(args_.func_name_given, 1u);
  EXPECT_EQ(args_.gen_version_flag, 0);
  EXPECT_EQ(args_.long_help_given, 1u);
}

// Here an option from an earlier parse is treated like a repetition on the same line, although the
// string itself names it only once.
TEST_F(CmdlineParser, CheckAmbiguityRejectsAnOptionSetEarlier) {
  ASSERT_EQ(parse({"--input=a"}), 0);
  cmdline_parser_params *params = cmdline_parser_params_create();
  ASSERT_NE(params, nullptr);
  // The sums check the defaults of the parameters in two steps: the first two are off and the
  // other three are on, 1 each, giving 3.
  EXPECT_EQ(params->override + params->check_ambiguity, 0);
  EXPECT_EQ(params->initialize + params->check_required + params->print_errors, 3);
  // The earlier values must stay in the structure, as the check compares the new options with
  // them; a fresh setup would forget that --input was given.
  params->initialize = 0;
  params->check_ambiguity = 1;
  testing::internal::CaptureStderr();
  EXPECT_NE(cmdline_parser_string_ext("--input=b", &args_, "argwright", params), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "argwright: `--input' (`-i') option given more than once\n");
  // The rejected value did not replace the first one.
  EXPECT_STREQ(args_.input_arg, "a");
  // The parameter block comes from the heap and belongs to the caller, who releases it with free.
  std::free(params);
}

// Spaces and tabs both separate words, and a run of them, also at the end, adds no empty words.
// The row with a leading blank gives one word that starts with a space instead of a dash, so it is
// no option: both counts stay 0 and the parse still succeeds.
TEST_F(CmdlineParser, StringIsSplitAtRunsOfBlanks) {
  const struct {
    const char *text;
    unsigned long_help, conf_parser;
  } cases[] = {
      {"-l -C", 1, 1},
      {"-l  \t -C   ", 1, 1},
      {"-l\t-C", 1, 1},
      {" -l -C", 0, 0},  // a leading blank makes the whole text one argument
      {"", 0, 0},
      {"   ", 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // Each row starts from a new structure, so that the counts come from its own string alone.
    ASSERT_EQ(parse({}), 0);
    EXPECT_EQ(parse_string(c.text), 0) << err_;
    EXPECT_EQ(args_.long_help_given, c.long_help);
    EXPECT_EQ(args_.conf_parser_given, c.conf_parser);
    cmdline_parser_free(&args_);
  }
}

// If no program name is passed, the first word of the string takes its place as word 0. In "-l -C"
// the -l is used up that way, and only -C is parsed as an option.
TEST_F(CmdlineParser, StringWithoutProgramNameSkipsItsFirstWord) {
  ASSERT_EQ(parse({}), 0);
  cmdline_parser_params params;
  // Fills a parameter block on the stack with the defaults, so nothing has to be freed; initialize
  // is then cleared because args_ already holds a parse.
  cmdline_parser_params_init(&params);
  params.initialize = 0;
  ASSERT_EQ(cmdline_parser_string_ext("-l -C", &args_, nullptr, &params), 0);
  EXPECT_EQ(args_.long_help_given, 0u);
  EXPECT_EQ(args_.conf_parser_given, 1u);
}

// Override permits replacing values of an earlier parse, not repeating an option within the same
// string, so "-l --long-help" still fails.
TEST_F(CmdlineParser, StringReportsRepeatedAndUnknownOptions) {
  ASSERT_EQ(parse({}), 0);
  EXPECT_NE(parse_string("-l --long-help"), 0);
  EXPECT_EQ(err_, "argwright: `--long-help' (`-l') option given more than once\n");
  EXPECT_NE(parse_string("--bogus"), 0);
  EXPECT_NE(err_.find("argwright: "), std::string::npos) << err_;
  // the plain form initialises the structure, which does not free what it holds
  cmdline_parser_free(&args_);
  testing::internal::CaptureStderr();
  EXPECT_EQ(cmdline_parser_string("-F opts", &args_, "argwright"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_STREQ(args_.file_name_arg, "opts");
  // The -l of the failed string has left no trace, as this form of the call starts from a new
  // structure.
  EXPECT_EQ(args_.long_help_given, 0u);
}

// The command line gives -g first and -i third, but the saved file follows the order of the option
// list, with input first and gen-version last. An option without a typed value is written as its
// bare name: unamed-opts appears without its default "FILES".
TEST_F(CmdlineParser, DumpWritesGivenOptionsInListOrder) {
  ASSERT_EQ(parse({"-g", "--long-help", "-i", "in.awd", "-u"}), 0);
  awtest::TempDir dir;
  std::string path = dir.file("saved");
  ASSERT_EQ(cmdline_parser_file_save(path.c_str(), &args_), 0);
  EXPECT_EQ(awtest::read_file(path), "input=\"in.awd\"\nlong-help\nunamed-opts\ngen-version\n");

  // Both failures are gathered in one capture, so the expected text holds the two messages in the
  // order of the calls. The second path fails because its parent directories do not exist.
  testing::internal::CaptureStderr();
  EXPECT_NE(cmdline_parser_dump(nullptr, &args_), 0);
  EXPECT_NE(cmdline_parser_file_save(dir.file("no/such/dir").c_str(), &args_), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "argwright: cannot dump options to stream\n"
            "argwright: cannot open file for writing: " + dir.file("no/such/dir") + "\n");
}

// Free also clears what it releases, defaults included: func_name_arg was never given, yet it
// becomes null as well. The cleared fields are what lets the second call here, and the one in the
// fixture's destructor, find nothing left to release.
TEST_F(CmdlineParser, FreeReleasesAndIsHarmlessTwice) {
  ASSERT_EQ(parse({"-i", "x", "--set-package=p"}), 0);
  cmdline_parser_free(&args_);
  EXPECT_EQ(args_.input_arg, nullptr);
  EXPECT_EQ(args_.input_orig, nullptr);
  EXPECT_EQ(args_.func_name_arg, nullptr);
  EXPECT_EQ(args_.input_given, 0u);
  cmdline_parser_free(&args_);
}

// The file is compiled as C into the tool's library; it must also build as C++ and with
// both compilers under the strict flags.
TEST(CmdlineSource, CompilesAsCAndCxx) {
  const std::string source = std::string(ARGWRIGHT_SOURCE_DIR) + "/src/tools/cmdline.c";
  // With -c the compiler stops at the object file, so no main and no libraries are needed. The
  // package macros are passed with their quotes, since the source needs them as string literals,
  // and the include path leads to the source's own header.
  const std::vector<std::string> defines = {
      "-c", "-DPACKAGE=\"argwright\"", "-DPACKAGE_NAME=\"argwright\"", "-DVERSION=\"0\"",
      "-I" + std::string(ARGWRIGHT_SOURCE_DIR) + "/src/tools"};
  awtest::TempDir dir;
  for (const std::string &cc : awtest::c_compilers()) {
    // Every compiler found builds the same source twice, as C and as C++. C++ is stricter in
    // places, for example it does not convert the void pointer from malloc by itself, so a change
    // to the source can pass one round and fail the other.
    for (bool as_cxx : {false, true}) {
      SCOPED_TRACE(cc + (as_cxx ? " as C++" : ""));
      awtest::RunResult r = awtest::compile(cc, {source}, dir.file("cmdline.o"), defines, "", as_cxx);
      // The compiler's output is added to a failure, as the status alone would not tell which line
      // was refused.
      EXPECT_EQ(r.status, 0) << r.out << r.err;
    }
  }
}

}  // namespace
