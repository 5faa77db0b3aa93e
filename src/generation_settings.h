// The settings of one generation of the C parser: what the tool's options (and the
// description's tool-options statement) ask of the header and the source file. The run
// sequence fills them once and hands them to the C writer (gm.h).
#ifndef ARGWRIGHT_GENERATION_SETTINGS_H
#define ARGWRIGHT_GENERATION_SETTINGS_H

#include <string>

#include "awds.h"

struct GenerationSettings {
  std::string func_name = "cmdline_parser";             // the parser function; its identifier is derived
  std::string arg_struct_name = "argwright_args_info";  // the structure the parser fills
  opt_text unamed_opts;             // the usage placeholder of arguments that are no options; absent: none taken
  std::string file_name = "cmdline";  // the files' name, without extension
  std::string header_ext = "h", c_ext = "c";
  bool long_help = false;          // the usage line lists the options
  bool no_handle_help = false;     // the help options are left to the program
  bool no_help = false;            // no automatic help options
  bool no_handle_version = false;  // the version option is left to the program
  bool no_version = false;         // no automatic version option
  bool no_handle_error = false;    // a failed parse returns instead of exiting
  bool strict_hidden = false;      // hidden options appear in no help
  bool conf_parser = false;        // a configuration-file parser besides
  bool string_parser = false;      // a parser of a command line in a string besides
  bool gen_version = true;         // the files name the generator's version
  bool include_getopt = false;     // the source carries its own getopt_long
  bool no_options = false;         // the description declared no option of its own
  std::string command_line;        // the command line recorded in the source's opening comment
  std::string output_dir, header_output_dir, src_output_dir;  // empty: the working directory
  std::string show_required;       // put after a required option's description; empty: nothing
};

#endif
