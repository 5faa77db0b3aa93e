// The tool's entry and run sequence: the tool's own options, the description read into the
// model and completed, and the finished model handed to a writer.
#include "argwright.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "cmdline.h"
#include "fileutils.h"
#include "front_end.h"
#include "gm.h"
#include "gm_private.h"
#include "help_doc.h"
#include "memory.h"
#include "model.h"
#include "model_view.h"
#include "reader.h"
#include "text_utils.h"
#include "tool_shared.h"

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
bool file_names_fit(const GenerationSettings &settings) {
  for (const char *option : {"file-name", "header-extension"}) {
    const bool file_name = option[0] == 'f';
    const std::string &value = file_name ? settings.file_name : settings.header_ext;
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
void show_help(const ModelView &view, const HelpDocument &help, HelpVariant variant, const std::string &package,
               const std::string &version) {
  print(package + " " + version + "\n\n");
  // Like the generated program, which prints the purpose and the description only when
  // they are not empty.
  if (!help.purpose().empty()) print(help.purpose() + "\n\n");
  print("Usage: " + help.usage() + "\n\n");
  if (!help.description().empty()) print(help.description() + "\n\n");
  for (const std::string &line : help.lines(variant)) print(line + "\n");
  if (!view.has_commands()) return;
  print("\nCommands:\n");
  for (const std::string &line : CmdlineParserCreator::command_list(view)) print(line + "\n");
  print("\nRun '" + package + " COMMAND --help' for the options of a command.\n");
}

// What one run holds: the tool's parsed options, the model it reads and the reader's state.
// They are released however the run ends, so that a process may run the tool again.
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

  ToolSettings settings;
  apply_tool_options(args_info, settings);
  Registry &model = run.model;
  if (!load_description({"argwright", args_info.input_given ? args_info.input_arg : nullptr}, settings, run.reader,
                        model))
    return 1;
  warn_about_generation(model, settings.conf_parser);
  const ModelView view(model);

  // The showing options print the package and version as given.
  const std::string package_shown = settings.package ? *settings.package : view.package().value_or("");
  const std::string version_shown = settings.version ? *settings.version : view.version().value_or("");

  std::string command_line;
  for (int i = 0; i < argc; ++i) {
    command_line += argv[i];
    command_line += ' ';
  }
  if (model.current_args) command_line += *model.current_args;

  if ((settings.show_version || settings.shows_help()) && !view.package()) {
    std::fprintf(stderr, "package not defined; please specify it with --set-package\n");
    return 1;
  }
  if ((settings.show_version || settings.shows_help()) && !view.version()) {
    std::fprintf(stderr, "version not defined; please specify it with --set-version\n");
    return 1;
  }
  if (settings.show_version) {
    std::printf("%s %s\n", package_shown.c_str(), version_shown.c_str());
    return finish(0);
  }
  if (settings.shows_help()) {
    const HelpDocument help(view, settings);
    show_help(view, help, HelpDocument::variant(settings.show_full_help, settings.show_detailed_help), package_shown,
              version_shown);
    return finish(0);
  }

  // The structure name is written into the code as it is, and the parser name is what
  // remains of --func-name as an identifier: either may come from a tool-options statement,
  // and neither may give code that cannot compile.
  const std::string parser_name = c_identifier(canonize_names(settings.func_name));
  if (!is_c_identifier(parser_name)) {
    std::fprintf(stderr, "argwright: the function name \"%s\" gives no C identifier\n", settings.func_name.c_str());
    return finish(1);
  }
  if (!is_c_identifier(settings.arg_struct_name)) {
    std::fprintf(stderr, "argwright: the structure name \"%s\" is no C identifier\n",
                 settings.arg_struct_name.c_str());
    return finish(1);
  }
  if (!file_names_fit(settings)) return finish(1);

  settings.command_line = command_line;
  CmdlineParserCreator generator(view, settings);
  std::vector<GeneratedFile> files;
  if (generator.generate(files) != 0) return 1;
  // Both files are complete in memory before either is written.
  std::vector<OutputFile> outputs;
  for (GeneratedFile &file : files) outputs.push_back({file.path, std::move(file.text)});
  return finish(write_output_files(outputs, view.input_filename() ? view.input_filename()->c_str() : nullptr) == 0
                    ? 0
                    : 1);
}
