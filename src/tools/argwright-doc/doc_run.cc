// The run of argwright-doc.
#include "doc_run.h"

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "doc_cmdline.h"
#include "doc_program.h"
#include "fileutils.h"
#include "front_end.h"
#include "help_doc.h"
#include "memory.h"
#include "model.h"
#include "model_view.h"
#include "text_utils.h"
#include "tool_shared.h"

namespace {

int check_stdout(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "argwright-doc: error writing to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}

// The settings the program was generated with, as far as the companion's own options give
// them (the description's args statement is applied over them when it is loaded).
ToolSettings program_settings(const argwright_doc_args_info &doc) {
  ToolSettings settings;
  settings.long_help = doc.long_help_given;
  settings.default_optional = doc.default_optional_given;
  settings.negatable_flags = doc.negatable_flags_given;
  settings.last_wins = doc.last_wins_given;
  settings.no_help = doc.no_help_given;
  settings.no_version = doc.no_version_given;
  settings.strict_hidden = doc.strict_hidden_given;
  if (doc.env_prefix_given) settings.env_prefix = std::string(doc.env_prefix_arg);
  if (doc.unamed_opts_given) settings.unnamed_options = literal_from_command_line(doc.unamed_opts_arg);
  if (doc.show_required_given) settings.required_marker = literal_from_command_line(doc.show_required_arg);
  if (doc.set_package_given) settings.package = std::string(doc.set_package_arg);
  if (doc.set_version_given) settings.version = std::string(doc.set_version_arg);
  return settings;
}

// The date of a man page: given, else that of SOURCE_DATE_EPOCH (for builds that must give
// the same files every time), else today's.
std::string page_date(const argwright_doc_args_info &doc) {
  if (doc.date_given) return doc.date_arg;
  std::time_t when = std::time(nullptr);
  if (const char *epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char *end;
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*epoch && !*end && errno == 0 && seconds >= 0)
      when = static_cast<std::time_t>(seconds);
    else
      std::fprintf(stderr, "argwright-doc: SOURCE_DATE_EPOCH is no number of seconds, using today: %s\n", epoch);
  }
  char buf[32];
  std::tm tm{};
  gmtime_r(&when, &tm);
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

// --complete-arg=OPTION=WHAT, for options of the description that take an argument.
bool arg_choices(const argwright_doc_args_info &doc, const ModelView &view,
                 std::map<std::string, ArgChoice> &out) {
  for (unsigned i = 0; i < doc.complete_arg_given; ++i) {
    const std::string given = doc.complete_arg_arg[i];
    const size_t eq = given.find('=');
    std::string name = given.substr(0, eq);
    if (name.rfind("--", 0) == 0) name.erase(0, 2);
    const std::string what = eq == std::string::npos ? "" : given.substr(eq + 1);
    ArgChoice choice;
    if (what == "file") {
      choice.what = ArgCompletion::files;
    } else if (what == "dir") {
      choice.what = ArgCompletion::directories;
    } else if (what == "none") {
      choice.what = ArgCompletion::nothing;
    } else if (what.rfind("command:", 0) == 0) {
      choice.what = ArgCompletion::command;
      choice.command = what.substr(8);
      if (choice.command.find_first_not_of(" \t\n") == std::string::npos) {
        std::fprintf(stderr, "argwright-doc: --complete-arg=%s: the command is empty\n", given.c_str());
        return false;
      }
    } else if (what.find_first_of("*?[") != std::string::npos) {
      choice.what = ArgCompletion::pattern;
      choice.pattern = what;
    } else {
      std::fprintf(stderr,
                   "argwright-doc: --complete-arg=%s: give OPTION=WHAT, WHAT being file, dir, none or a pattern "
                   "such as *.conf\n",
                   given.c_str());
      return false;
    }
    // The option of that name: of the program, or of any of its commands (of all that have one).
    const argwright_option *found = nullptr;
    auto look = [&](const ModelView &options) {
      for (const argwright_option *opt : options.options())
        if (printed_text(*opt->long_name) == name && (!found || !takes_argument(*found))) found = opt;
    };
    look(view);
    for (const std::unique_ptr<Command> &command : view.commands()) look(ModelView(*command->model));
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
    out[name] = choice;
  }
  return true;
}

// A document written over its own description would replace it: -o naming the file read
// (through a link or another name too) is refused, as argwright refuses one file for both of
// its outputs. Only a regular file can be lost so; /dev/null, say, may be both.
bool output_is_not_input(const argwright_doc_args_info &doc) {
  if (!doc.output_given || !is_description_file(doc.output_arg, doc.input_given ? doc.input_arg : nullptr))
    return true;
  std::fprintf(stderr, "argwright-doc: %s and %s are the same file\n", doc.input_given ? doc.input_arg : "standard input",
               doc.output_arg);
  return false;
}

std::string write_format(const std::string &format, const DocProgram &program) {
  if (format == "man") return write_man(program);
  if (format == "markdown") return write_markdown(program);
  if (format == "bash") return write_bash(program);
  if (format == "zsh") return write_zsh(program);
  return write_fish(program);
}

// Where the page of a command goes: PROGRAM-COMMAND.1, in the directory of the main page's
// file, or in the current directory when the main page goes to standard output.
std::string command_page_path(const argwright_doc_args_info &doc, const std::string &program,
                              const std::string &command) {
  std::string dir;
  if (doc.output_given) {
    const std::string output = doc.output_arg;
    const size_t slash = output.rfind('/');
    if (slash != std::string::npos) dir = output.substr(0, slash + 1);
  }
  return dir + program + "-" + command + ".1";
}

// Owns the options, which the generated parser fills with heap copies.
struct Options {
  argwright_doc_args_info doc{};
  ~Options() { doc_cmdline_parser_free(&doc); }
};

}  // namespace

int argwright_doc_main(int argc, char **argv) {
  OutOfMemoryExit out_of_memory;
  Options options;
  argwright_doc_args_info &doc = options.doc;
  if (doc_cmdline_parser(argc, argv, &doc) != 0) {
    std::fprintf(stderr, "Run argwright-doc --help to see the list of options.\n");
    return 1;
  }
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
  if (!check_stray_words("argwright-doc", argv + optind, argc - optind, doc.input_given)) return 1;
  if (!output_is_not_input(doc)) return 1;

  ToolSettings settings = program_settings(doc);
  Registry model;
  ReaderState reader;
  if (!load_description({"argwright-doc", doc.input_given ? doc.input_arg : nullptr}, settings, reader, model))
    return 1;
  const ModelView view(model);
  const HelpDocument document(view, settings);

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
    return 1;
  }
  DocProgram program{
      view, document, settings, name, "", doc.input_given ? strip_path(doc.input_arg) : "standard input", {}, {}};
  if (!arg_choices(doc, view, program.arg_choices)) return 1;
  if (doc.sections_given && !read_sections(doc.sections_arg, program.sections)) return 1;
  const std::string format = doc.format_arg;
  if (format == "man") program.date = page_date(doc);

  program.command_pages = doc.command_pages_given && format == "man" && view.has_commands();
  if (doc.command_pages_given && format != "man")
    std::fprintf(stderr,
                 "argwright-doc: warning: --command-pages writes man pages only: no page of a command written\n");

  const std::string text = write_format(format, program);
  if (program.command_pages) {
    std::vector<OutputFile> files;
    if (doc.output_given) files.push_back({doc.output_arg, text});
    for (const std::unique_ptr<CommandProgram> &command : command_programs(program))
      files.push_back(
          {command_page_path(doc, program.name, command->command.name), write_command_man(program, *command)});
    if (write_output_files(files, doc.input_given ? doc.input_arg : nullptr) != 0) return 1;
    if (doc.output_given) return 0;
  } else if (doc.output_given) {
    return write_output_files({{doc.output_arg, text}}) == 0 ? 0 : 1;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return check_stdout(0);
}
