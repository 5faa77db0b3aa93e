// The settings of one generation of the C parser: what the tool's options (and the
// description's tool-options statement) ask of the header and the source file, on top of the
// settings that complete the model and shape the help (its parts: CompletionSettings, model.h,
// and HelpSettings, help_doc.h). The front end (front_end.h) reads them once and hands them
// to the C writer (gm.h).
#ifndef ARGWRIGHT_GENERATION_SETTINGS_H
#define ARGWRIGHT_GENERATION_SETTINGS_H

#include <optional>
#include <string>

#include "awds.h"
#include "help_doc.h"

struct GenerationSettings : HelpSettings {
  std::string func_name = "cmdline_parser";             // the parser function; its identifier is derived
  std::string arg_struct_name = "argwright_args_info";  // the structure the parser fills
  std::string file_name = "cmdline";  // the files' name, without extension
  std::string header_ext = "h", c_ext = "c";
  bool no_handle_help = false;     // the help options are left to the program
  bool no_handle_version = false;  // the version option is left to the program
  bool no_handle_error = false;    // a failed parse returns instead of exiting
  bool conf_parser = false;        // a configuration-file parser besides
  bool string_parser = false;      // a parser of a command line in a string besides
  bool gen_version = true;         // the files name the generator's version
  bool include_getopt = false;     // the source carries its own getopt_long
  bool response_files = false;     // an argument @FILE is replaced by the words of FILE
  bool suggestions = false;        // usage errors name the closest options and values, then --help
  std::optional<int> usage_status; // the exit status of a usage error; none: EXIT_FAILURE
  bool refuse_extra_args = false;  // without unnamed options, an extra word is a usage error
  std::string command_line;        // the command line recorded in the source's opening comment
  std::string output_dir, header_output_dir, src_output_dir;  // empty: the working directory
};

#endif
