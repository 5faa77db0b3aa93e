// The tool's entry and run sequence: the tool's own options, the description read into the
// model and completed, and the finished model handed to a writer.
#include "argwright.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "cmdline.h"
#include "copyright.h"
#include "gm.h"
#include "gm_private.h"
#include "help_doc.h"
#include "memory.h"
#include "model.h"
#include "model_view.h"
#include "reader.h"
#include "text_utils.h"

void print_reportbugs() {
  std::printf("\nMaintained by %s; home page: <%s>\n", ARGWRIGHT_MAINTAINER, ARGWRIGHT_HOME_PAGE);
}

// Through stdio, like the version line that the tool's own parser prints just before.
void print_copyright() {
  copyright_gen_class notice;
  notice.years = "2026";
  std::ostringstream text;
  notice.generate_copyright(text, 0);
  std::fputs(text.str().c_str(), stdout);
}

std::string literal_from_command_line(const char *text) {
  std::string out;
  for (const char *p = text; *p; ++p) {
    if (*p == '\\' && p[1]) {
      out += *p++;
    } else if (*p == '\\' || *p == '"') {
      out += '\\';
    }
    out += *p;
  }
  return out;
}

bool check_stray_words(const char *program, char *const *words, int count, bool input_given) {
  for (int i = 0; !input_given && i < count; ++i) {
    struct stat info;
    if (stat(words[i], &info) == 0 && !S_ISDIR(info.st_mode)) {
      std::fprintf(stderr, "%s: unexpected argument '%s' (to read a description from it, give -i %s)\n", program,
                   words[i], words[i]);
      return false;
    }
  }
  for (int i = 0; i < count; ++i) std::fprintf(stderr, "%s: ignoring unexpected argument: %s\n", program, words[i]);
  return true;
}

void announce_terminal_input(const char *program) {
  if (isatty(STDIN_FILENO))
    std::fprintf(stderr,
                 "%s: reading the description from the terminal (end it with Ctrl-D; give -i FILE to read a "
                 "file)\n",
                 program);
}

bool apply_args_statement(const Registry &model, argwright_args_info &info) {
  if (model.current_args &&
      cmdline_parser_string2(model.current_args->c_str(), &info, "argwright", 1, 0, 0) != 0) {
    std::fprintf(stderr, "Error in the args specification of the input_file.\n");
    return false;
  }
  return true;
}

// The tool's options of an args statement parsed as the run parses them: --no-help and
// --no-version there count as on the command line. A text that does not parse refuses no
// option: the run ends on that text, with its own message, once the description is read.
AutomaticOptions automatic_options(bool no_help, bool no_version, const opt_text &args) {
  AutomaticOptions automatic{!no_help, !no_version};
  if (!args) return automatic;
  argwright_args_info info{};
  cmdline_parser_params params{};
  params.override = 1;
  params.initialize = 1;
  params.print_errors = 0;
  if (cmdline_parser_string_ext(args->c_str(), &info, "argwright", &params) == 0) {
    automatic.help = automatic.help && !info.no_help_given;
    automatic.version = automatic.version && !info.no_version_given;
  } else {
    automatic = {false, false};
  }
  cmdline_parser_free(&info);
  return automatic;
}

namespace {

void print_run_hint() { std::fprintf(stderr, "Run argwright --help to see the list of options.\n"); }

// Output to a full disk or a closed pipe shows only when standard output is flushed: a help
// or version text that did not arrive is a failure.
int check_stdout(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "argwright: error writing to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}

int finish(int status) { return status == 0 ? check_stdout(status) : status; }

bool is_c_identifier(const std::string &name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return c_identifier(name) == name;
}

bool trigraph_in(const std::string &text) {
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '?' && text[i + 1] == '?' && is_trigraph_end(text[i + 2])) return true;
  return false;
}

// The file name and the header extension make the include line of the source, which knows
// no escapes: a double quote, a line break or a trigraph cannot stand there, and an empty
// name would give hidden files named only by their extensions.
bool file_names_fit(const argwright_args_info &args_info) {
  for (const char *option : {"file-name", "header-extension"}) {
    const bool file_name = option[0] == 'f';
    const std::string value = file_name ? args_info.file_name_arg : args_info.header_extension_arg;
    const char *fault = nullptr;
    if (value.find('"') != std::string::npos)
      fault = "hold a double quote";
    else if (value.find_first_of("\r\n") != std::string::npos)
      fault = "hold a line break";
    else if (trigraph_in(value))
      fault = "hold a trigraph";
    else if (file_name && (value.empty() || value.back() == '/'))
      fault = "be empty";
    if (fault) {
      std::fprintf(stderr, "argwright: the value of --%s may not %s\n", option, fault);
      return false;
    }
  }
  return true;
}

void print(const std::string &text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// The help of the generated program, as it prints it, without the version text.
void show_help(const HelpDocument &help, HelpVariant variant, const std::string &package,
               const std::string &version) {
  print(package + " " + version + "\n\n");
  // Like the generated program, which prints the purpose and the description only when
  // they are not empty.
  if (!help.purpose().empty()) print(help.purpose() + "\n\n");
  print("Usage: " + help.usage() + "\n\n");
  if (!help.description().empty()) print(help.description() + "\n\n");
  for (const std::string &line : help.lines(variant)) print(line + "\n");
}

// What one run holds: the tool's settings, and the model it reads. Both are released however
// the run ends, so that a process may run the tool again.
class Run {
 public:
  Run() = default;
  ~Run() { cmdline_parser_free(&args_info); }
  Run(const Run &) = delete;
  Run &operator=(const Run &) = delete;

  argwright_args_info args_info{};
  Registry model;
  ReaderState reader;
};

}  // namespace

int argwright_main(int argc, char **argv) {
  OutOfMemoryExit out_of_memory;
  Run run;
  argwright_args_info &args_info = run.args_info;
  if (cmdline_parser(argc, argv, &args_info) != 0) {
    print_run_hint();
    return 1;
  }
  if (args_info.help_given) {
    cmdline_parser_print_help();
    print_reportbugs();
    return check_stdout(0);
  }
  if (args_info.detailed_help_given) {
    cmdline_parser_print_detailed_help();
    print_reportbugs();
    return check_stdout(0);
  }
  if (args_info.version_given) {
    cmdline_parser_print_version();
    print_copyright();
    return check_stdout(0);
  }
  // The tool takes no positional arguments.
  if (!check_stray_words("argwright", argv + optind, argc - optind, args_info.input_given)) return 1;

  // Reading the description.
  Registry &model = run.model;
  model.automatic_options = [&args_info](const opt_text &args) {
    return automatic_options(args_info.no_help_given, args_info.no_version_given, args);
  };
  if (args_info.input_given) {
    model.argwright_input_filename = std::string(args_info.input_arg);
    if (!std::freopen(args_info.input_arg, "r", stdin)) {
      std::fprintf(stderr, "Error opening input file: %s\n", args_info.input_arg);
      return 1;
    }
  } else {
    announce_terminal_input("argwright");
  }
  if (read_description(run.reader, model, stdin) != 0) return finish(1);

  const bool no_options = model.argwright_options.empty();

  // The tool-options statement adds to the command line; every setting from here on is read
  // after it.
  if (!apply_args_statement(model, args_info)) return 1;

  // Completing the model.
  CompletionSettings completion;
  completion.default_optional = args_info.default_optional_given;
  completion.no_help = args_info.no_help_given;
  completion.no_version = args_info.no_version_given;
  completion.strict_hidden = args_info.strict_hidden_given;
  if (args_info.set_package_given) completion.package = literal_from_command_line(args_info.set_package_arg);
  if (args_info.set_version_given) completion.version = literal_from_command_line(args_info.set_version_arg);
  if (complete_model(model, completion) != 0) return finish(1);
  warn_about_generation(model, args_info.conf_parser_given);
  const ModelView view(model);

  // The showing options print the package and version as given.
  const std::string package_shown =
      args_info.set_package_given ? args_info.set_package_arg : view.package().value_or("");
  const std::string version_shown =
      args_info.set_version_given ? args_info.set_version_arg : view.version().value_or("");

  std::string command_line;
  for (int i = 0; i < argc; ++i) {
    command_line += argv[i];
    command_line += ' ';
  }
  if (model.current_args) command_line += *model.current_args;

  const bool show_help_text =
      args_info.show_help_given || args_info.show_full_help_given || args_info.show_detailed_help_given;
  if ((args_info.show_version_given || show_help_text) && !view.package()) {
    std::fprintf(stderr, "package not defined; please specify it with --set-package\n");
    return 1;
  }
  if ((args_info.show_version_given || show_help_text) && !view.version()) {
    std::fprintf(stderr, "version not defined; please specify it with --set-version\n");
    return 1;
  }
  if (args_info.show_version_given) {
    std::printf("%s %s\n", package_shown.c_str(), version_shown.c_str());
    return finish(0);
  }

  HelpSettings help_settings;
  help_settings.strict_hidden = args_info.strict_hidden_given;
  help_settings.long_help = args_info.long_help_given;
  if (args_info.unamed_opts_given)
    help_settings.unnamed_options = literal_from_command_line(args_info.unamed_opts_arg);
  if (args_info.show_required_given)
    help_settings.required_marker = literal_from_command_line(args_info.show_required_arg);

  if (show_help_text) {
    const HelpDocument help(view, help_settings);
    show_help(help, HelpDocument::variant(args_info.show_full_help_given, args_info.show_detailed_help_given),
              package_shown, version_shown);
    return finish(0);
  }

  // The structure name is written into the code as it is, and the parser name is what
  // remains of --func-name as an identifier: either may come from a tool-options statement,
  // and neither may give code that cannot compile.
  const std::string parser_name = c_identifier(canonize_names(args_info.func_name_arg));
  if (!is_c_identifier(parser_name)) {
    std::fprintf(stderr, "argwright: the function name \"%s\" gives no C identifier\n", args_info.func_name_arg);
    return finish(1);
  }
  if (!is_c_identifier(args_info.arg_struct_name_arg)) {
    std::fprintf(stderr, "argwright: the structure name \"%s\" is no C identifier\n",
                 args_info.arg_struct_name_arg);
    return finish(1);
  }
  if (!file_names_fit(args_info)) return finish(1);

  GenerationSettings settings;
  settings.func_name = args_info.func_name_arg;
  settings.arg_struct_name = args_info.arg_struct_name_arg;
  settings.unamed_opts = help_settings.unnamed_options;
  settings.file_name = args_info.file_name_arg;
  settings.header_ext = args_info.header_extension_arg;
  settings.c_ext = args_info.c_extension_arg;
  settings.long_help = args_info.long_help_given;
  settings.no_handle_help = args_info.no_handle_help_given;
  settings.no_help = args_info.no_help_given;
  settings.no_handle_version = args_info.no_handle_version_given;
  settings.no_version = args_info.no_version_given;
  settings.no_handle_error = args_info.no_handle_error_given;
  settings.strict_hidden = args_info.strict_hidden_given;
  settings.conf_parser = args_info.conf_parser_given;
  settings.string_parser = args_info.string_parser_given;
  settings.gen_version = args_info.gen_version_flag != 0;
  settings.include_getopt = args_info.include_getopt_given;
  settings.no_options = no_options;
  settings.command_line = command_line;
  if (args_info.output_dir_given) settings.output_dir = args_info.output_dir_arg;
  if (args_info.header_output_dir_given) settings.header_output_dir = args_info.header_output_dir_arg;
  if (args_info.src_output_dir_given) settings.src_output_dir = args_info.src_output_dir_arg;
  settings.show_required = help_settings.required_marker;
  CmdlineParserCreator generator(view, settings);
  return finish(generator.generate() == 0 ? 0 : 1);
}
