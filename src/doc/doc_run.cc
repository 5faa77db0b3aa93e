// The run of argwright-doc.
#include "doc_run.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "argwright.h"
#include "cmdline.h"
#include "doc_cmdline.h"
#include "doc_program.h"
#include "fileutils.h"
#include "help_doc.h"
#include "memory.h"
#include "model.h"
#include "model_view.h"
#include "reader.h"
#include "text_utils.h"

namespace {

// Output to stdout is buffered, so a full disk may show up no sooner than the flush; ferror also
// catches a write that failed earlier. Either one turns the given status into 1.
int check_stdout(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "argwright-doc: error writing to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}

// Empties the shared registry on the way out and passes the status through, so a return can be
// written as one expression once reading has begun.
int finish(int status) {
  registry.reset();
  return status;
}

// The settings of the program's help as argwright takes them: the companion's own options
// given to the tool's parser, then the description's args statement applied over them as the
// tool applies it (the tool's other options, which mean nothing here, are accepted there).
bool tool_settings(const argwright_doc_args_info &doc, argwright_args_info &tool) {
  // The first entry takes the place of the program's name, which a parser of argv does not read as
  // an option.
  std::vector<std::string> args = {"argwright"};
  if (doc.long_help_given) args.push_back("--long-help");
  if (doc.default_optional_given) args.push_back("--default-optional");
  if (doc.no_help_given) args.push_back("--no-help");
  if (doc.no_version_given) args.push_back("--no-version");
  if (doc.strict_hidden_given) args.push_back("--strict-hidden");
  // The value is joined to the option with '=', so an empty value or one that starts with a dash
  // still belongs to it.
  if (doc.unamed_opts_given) args.push_back(std::string("--unamed-opts=") + doc.unamed_opts_arg);
  if (doc.show_required_given) args.push_back(std::string("--show-required=") + doc.show_required_arg);
  if (doc.set_package_given) args.push_back(std::string("--set-package=") + doc.set_package_arg);
  if (doc.set_version_given) args.push_back(std::string("--set-version=") + doc.set_version_arg);
  std::vector<char *> argv;
  // The pointers go into the strings of args, so args must not grow from here on: a reallocation
  // would move the strings and leave argv dangling.
  for (std::string &arg : args) argv.push_back(&arg[0]);
  // The closing null pointer is what argv must end with; it is not counted in the size passed to
  // the parser.
  argv.push_back(nullptr);
  if (cmdline_parser(static_cast<int>(args.size()), argv.data(), &tool) != 0) return false;
  return apply_args_statement(tool);
}

// The date of a man page: given, else that of SOURCE_DATE_EPOCH (for builds that must give
// the same files every time), else today's.
std::string page_date(const argwright_doc_args_info &doc) {
  if (doc.date_given) return doc.date_arg;
  std::time_t when = std::time(nullptr);
  if (const char *epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char *end;
    // strtoll reports a number out of range through errno and does not clear it on success, so an
    // old value would look like a failure.
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // Refuses an empty value, trailing characters, a number out of range and a negative one;
    // today's time then stays in when. For example 86400 gives 1970-01-02, while 86400x gives the
    // warning.
    if (*epoch && !*end && errno == 0 && seconds >= 0)
      when = static_cast<std::time_t>(seconds);
    else
      std::fprintf(stderr, "argwright-doc: SOURCE_DATE_EPOCH is no number of seconds, using today: %s\n", epoch);
  }
  char buf[32];
  std::tm tm{};
  // UTC rather than local time, so the same number of seconds gives the same date in every time
  // zone.
  gmtime_r(&when, &tm);
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

// --complete-arg=OPTION=WHAT, for options of the description that take an argument.
bool arg_choices(const argwright_doc_args_info &doc, const ModelView &view,
                 std::map<std::string, ArgChoice> &out) {
  for (unsigned i = 0; i < doc.complete_arg_given; ++i) {
    const std::string given = doc.complete_arg_arg[i];
    // The cut is at the first '=', so WHAT may itself contain one. In output=*.conf the name is
    // output and WHAT is *.conf.
    const size_t eq = given.find('=');
    std::string name = given.substr(0, eq);
    // The option may be written with or without its leading dashes; the lookup and the key in out
    // use the bare name.
    if (name.rfind("--", 0) == 0) name.erase(0, 2);
    // Without '=' the whole text is the name and WHAT is empty, which matches none of the cases
    // below and ends in the error message.
    const std::string what = eq == std::string::npos ? "" : given.substr(eq + 1);
    ArgChoice choice;
    if (what == "file") {
      choice.what = ArgCompletion::files;
    } else if (what == "dir") {
      choice.what = ArgCompletion::directories;
    } else if (what == "none") {
      choice.what = ArgCompletion::nothing;
    } else if (what.rfind("command:", 0) == 0) {
      // This case stands before the one for patterns because a command may well contain *, ? or [
      // and would be taken for a pattern there.
      choice.what = ArgCompletion::command;
      // The prefix "command:" is eight characters long.
      choice.command = what.substr(8);
      if (choice.command.find_first_not_of(" \t\n") == std::string::npos) {
        std::fprintf(stderr, "argwright-doc: --complete-arg=%s: the command is empty\n", given.c_str());
        return false;
      }
    } else if (what.find_first_of("*?[") != std::string::npos) {
      // The words file, dir and none are tested earlier, so a pattern is known by having at least
      // one wildcard character.
      choice.what = ArgCompletion::pattern;
      choice.pattern = what;
    } else {
      std::fprintf(stderr,
                   "argwright-doc: --complete-arg=%s: give OPTION=WHAT, WHAT being file, dir, none or a pattern "
                   "such as *.conf\n",
                   given.c_str());
      return false;
    }
    // The names are compared in their printed form, the one a user types, and not as they stand in
    // the description.
    const argwright_option *found = nullptr;
    for (const argwright_option *opt : view.options())
      if (printed_text(*opt->long_name) == name) found = opt;
    if (!found) {
      std::fprintf(stderr, "argwright-doc: --complete-arg=%s: the description has no option --%s\n", given.c_str(),
                   name.c_str());
      return false;
    }
    if (!takes_argument(*found)) {
      std::fprintf(stderr, "argwright-doc: --complete-arg=%s: --%s takes no argument\n", given.c_str(),
                   name.c_str());
      return false;
    }
    // Reached after all checks have passed. A second choice for the same option replaces the
    // first.
    out[name] = choice;
  }
  return true;
}

// A document written over its own description would replace it: -o naming the file read
// (through a link or another name too) is refused, as argwright refuses one file for both of
// its outputs. Only a regular file can be lost so; /dev/null, say, may be both.
bool output_is_not_input(const argwright_doc_args_info &doc) {
  // Without -o the document goes to standard output, which this check leaves alone.
  if (!doc.output_given) return true;
  struct stat output, input;
  // A failing stat mostly means that the output does not exist yet, so there is nothing to
  // overwrite.
  if (stat(doc.output_arg, &output) != 0 || !S_ISREG(output.st_mode)) return true;
  // Without an input file the description comes from standard input, and fstat also finds a file
  // redirected there. If the input cannot be examined the check passes, and opening it is left to
  // report the trouble.
  if ((doc.input_given ? stat(doc.input_arg, &input) : fstat(STDIN_FILENO, &input)) != 0) return true;
  // Device and inode together identify a file whatever name leads to it, so different paths to one
  // file compare equal here.
  if (input.st_dev != output.st_dev || input.st_ino != output.st_ino) return true;
  std::fprintf(stderr, "argwright-doc: %s and %s are the same file\n", doc.input_given ? doc.input_arg : "standard input",
               doc.output_arg);
  return false;
}

// The last line takes every name but the four tested above, so a new format needs its own test
// before it, or it would come out as fish.
std::string write_format(const std::string &format, const DocProgram &program) {
  if (format == "man") return write_man(program);
  if (format == "markdown") return write_markdown(program);
  if (format == "bash") return write_bash(program);
  if (format == "zsh") return write_zsh(program);
  return write_fish(program);
}

// Owns the two settings structures, which the generated parsers fill with heap copies.
struct Settings {
  argwright_doc_args_info doc{};
  argwright_args_info tool{};
  // Keeps the destructor from freeing tool when the run ends before the tool's parser was called,
  // as it does after --help.
  bool tool_filled = false;
  ~Settings() {
    doc_cmdline_parser_free(&doc);
    if (tool_filled) cmdline_parser_free(&tool);
  }
};

}  // namespace

int argwright_doc_main(int argc, char **argv) {
  OutOfMemoryExit out_of_memory;
  // Declared ahead of the early returns, so that each of them releases the parsed options. The
  // strings in doc and tool stay valid until this function returns.
  Settings settings;
  argwright_doc_args_info &doc = settings.doc;
  if (doc_cmdline_parser(argc, argv, &doc) != 0) {
    std::fprintf(stderr, "Run argwright-doc --help to see the list of options.\n");
    return 1;
  }
  // Help and version are answered before the input is looked at, so they work without a
  // description.
  if (doc.help_given) {
    doc_cmdline_parser_print_help();
    print_reportbugs();
    return check_stdout(0);
  }
  if (doc.detailed_help_given) {
    doc_cmdline_parser_print_detailed_help();
    print_reportbugs();
    return check_stdout(0);
  }
  if (doc.version_given) {
    doc_cmdline_parser_print_version();
    print_copyright();
    return check_stdout(0);
  }
  // optind is a global of getopt and here still tells where the companion's own parser stopped.
  // This must come before tool_settings(), which runs another parser.
  if (!check_stray_words("argwright-doc", argv + optind, argc - optind, doc.input_given)) return 1;
  // Checked before anything is read or written, while the description is still intact.
  if (!output_is_not_input(doc)) return 1;

  // The reset comes first, as it would wipe the two settings after it, and those must be in place
  // before read_description() runs.
  registry.reset();
  registry.cmdline_no_help = doc.no_help_given;
  registry.cmdline_no_version = doc.no_version_given;
  std::FILE *in = stdin;
  if (doc.input_given) {
    registry.argwright_input_filename = std::string(doc.input_arg);
    in = std::fopen(doc.input_arg, "r");
    if (!in) {
      std::fprintf(stderr, "Error opening input file: %s\n", doc.input_arg);
      return 1;
    }
  } else {
    announce_terminal_input("argwright-doc");
  }
  const int read = read_description(in);
  // Just a stream opened here is closed; stdin belongs to the process.
  if (in != stdin) std::fclose(in);
  if (read != 0) return finish(1);

  argwright_args_info &tool = settings.tool;
  // Set before the call, so that whatever a failing tool_settings() leaves in tool is released
  // too.
  settings.tool_filled = true;
  if (!tool_settings(doc, tool)) return finish(1);

  CompletionSettings completion;
  // These are taken from tool and not from doc, because the description's args statement may have
  // added to what the command line gave.
  completion.default_optional = tool.default_optional_given;
  completion.no_help = tool.no_help_given;
  completion.no_version = tool.no_version_given;
  completion.strict_hidden = tool.strict_hidden_given;
  if (tool.set_package_given) completion.package = literal_from_command_line(tool.set_package_arg);
  if (tool.set_version_given) completion.version = literal_from_command_line(tool.set_version_arg);
  if (complete_model(completion) != 0) return finish(1);

  // Made after complete_model() has succeeded, since the help document, the program's name and the
  // completion choices are all drawn from it.
  const ModelView view;
  HelpSettings help;
  help.strict_hidden = tool.strict_hidden_given;
  help.long_help = tool.long_help_given;
  if (tool.unamed_opts_given) help.unnamed_options = literal_from_command_line(tool.unamed_opts_arg);
  if (tool.show_required_given) help.required_marker = literal_from_command_line(tool.show_required_arg);
  // DocProgram keeps references to view, help and document, so all three must live as long as
  // program does.
  const HelpDocument document(view, help);

  // A name given with --program-name wins even when it is empty, and is then refused with its own
  // message instead of falling back to the package.
  std::string name;
  if (doc.program_name_given)
    name = doc.program_name_arg;
  else if (view.package())
    name = printed_text(*view.package());
  if (name.empty()) {
    std::fprintf(stderr, doc.program_name_given
                             ? "argwright-doc: the program name is empty\n"
                             : "argwright-doc: the description names no package: give the program's name with "
                               "--program-name\n");
    return finish(1);
  }
  // The values follow the order of DocProgram's members. The date is left empty and the choices
  // are filled in below.
  DocProgram program{
      view, document, help, name, "", doc.input_given ? strip_path(doc.input_arg) : "standard input", {}, {}};
  if (!arg_choices(doc, view, program.arg_choices)) return finish(1);
  if (doc.sections_given && !read_sections(doc.sections_arg, program.sections)) return finish(1);
  const std::string format = doc.format_arg;
  // The date is worked out for the man page alone, so a bad SOURCE_DATE_EPOCH brings no warning
  // with the other formats.
  if (format == "man") program.date = page_date(doc);

  // The whole text is built before the output is touched, so every error found up to here leaves
  // an existing output file as it was.
  const std::string text = write_format(format, program);
  if (doc.output_given) return finish(write_output_files({{doc.output_arg, text}}) == 0 ? 0 : 1);
  // The result of fwrite is not looked at here because a short write also sets the stream's error
  // mark, which check_stdout() tests.
  std::fwrite(text.data(), 1, text.size(), stdout);
  return finish(check_stdout(0));
}
