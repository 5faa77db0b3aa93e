// The generator: derives every generated name and switch from the option model and the
// tool's settings, and writes the header and the source file.
#ifndef ARGWRIGHT_GM_H
#define ARGWRIGHT_GM_H

#include <list>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "awds.h"
#include "c_source.h"
#include "globals.h"
#include "header.h"
#include "help_doc.h"

using HelpList = std::vector<std::string>;
using ModeOptionMap = std::map<std::string, std::list<std::pair<std::string, std::string>>>;
using ModeOptMap = std::map<std::string, std::list<const argwright_option *>>;

class CmdlineParserCreator : public header_gen_class, public c_source_gen_class {
 public:
  CmdlineParserCreator(const std::string &func_name, const std::string &arg_struct_name,
                       const opt_text &unamed_opts, const std::string &file_name, const std::string &header_ext,
                       const std::string &c_ext, bool long_help, bool no_handle_help, bool no_help,
                       bool no_handle_version, bool no_version, bool no_handle_error, bool strict_hidden,
                       bool conf_parser, bool string_parser, bool gen_version, bool include_getopt,
                       bool no_options, const std::string &command_line, const std::string &output_dir,
                       const std::string &header_output_dir, const std::string &src_output_dir,
                       const std::string &show_required);

  // Builds the header and the source file, then writes both (write_output_files): a failure
  // leaves the old files. 0 on success, 1 on failure (message printed).
  int generate();
  // The text of each file; the header's is 1 (with its message) when there is no option.
  int generate_header_file(std::string &text);
  int generate_source(std::string &text);

  void set_has_arg_types();

  // Help texts (C string-literal content), rendered from the help document.
  HelpList generate_help_option_list(bool show_hidden, bool show_details);
  std::string generate_usage_string(bool unused = false);
  std::string generate_purpose();
  std::string generate_description();
  std::string generate_versiontext();
  std::string generate_getopt_string();

  static const ModeOptionMap &getModeOptionMap();
  static const ModeOptMap &getModeOptMap();

  // The enumeration constant of an accepted value.
  static std::string from_value_to_enum(const std::string &var_name, const std::string &value);

  void generateBreak(std::ostream &out, unsigned indent);

  // header_gen_class callbacks
  void generate_enum_types(std::ostream &out, unsigned indent) override;
  void generate_group_counters(std::ostream &out, unsigned indent) override;
  void generate_mode_counters(std::ostream &out, unsigned indent) override;
  void generate_option_arg(std::ostream &out, unsigned indent) override;
  void generate_option_given(std::ostream &out, unsigned indent) override;
  void generate_option_values_decl(std::ostream &out, unsigned indent) override;

  // c_source_gen_class callbacks
  void generate_checked_options(std::ostream &out, unsigned indent) override;
  void generate_custom_getopt(std::ostream &out, unsigned indent) override;
  void generate_default_values(std::ostream &out, unsigned indent) override;
  void generate_detailed_help_option_print(std::ostream &out, unsigned indent) override;
  void generate_full_help_option_print(std::ostream &out, unsigned indent) override;
  void generate_given_init(std::ostream &out, unsigned indent) override;
  void generate_group_descriptors(std::ostream &out, unsigned indent) override;
  void generate_handle_option(std::ostream &out, unsigned indent) override;
  void generate_help_option_print(std::ostream &out, unsigned indent) override;
  void generate_init_args_info(std::ostream &out, unsigned indent) override;
  void generate_init_args_parts(std::ostream &out, unsigned indent) override;
  void generate_initialized_options(std::ostream &out, unsigned indent) override;
  void generate_letter_options(std::ostream &out, unsigned indent) override;
  void generate_long_option_struct(std::ostream &out, unsigned indent) override;
  void generate_mode_descriptors(std::ostream &out, unsigned indent) override;
  void generate_multiple_descriptors(std::ostream &out, unsigned indent) override;
  void generate_option_descriptors(std::ostream &out, unsigned indent) override;
  void generate_option_values(std::ostream &out, unsigned indent) override;
  void generate_text_fields(std::ostream &out, unsigned indent) override;

 private:
  void generate_counters(const std::map<std::string, Group> &groups, std::ostream &out, unsigned indent);
  void generate_counters(const std::map<std::string, Mode> &modes, std::ostream &out, unsigned indent);
  void generate_option_values_list(std::ostream &out, bool declaration);
  // What a parse does with an option besides counting it: the name of its option_action.
  const char *option_action(const argwright_option &opt) const;
  // The help pointer (and bounds) statements of every option, each ending in a line break.
  std::vector<std::string> help_pointer_statements();
  void generate_help_option_print_from_lists(std::ostream &out, unsigned indent, const HelpList &full,
                                             const HelpList &small, const std::string &target,
                                             const std::string &source);
  void generate_help_array(std::ostream &out, unsigned indent, const HelpList &list);
  // The help list; line_index, when given, receives for every option (in list order) the
  // index of its own line in the list, or -1 when the list does not show it.
  HelpList build_help_list(bool show_hidden, bool show_details, std::vector<int> *line_index);
  // The help document of the model, built on first use.
  const HelpDocument &help_document();
  std::string help_list_free_text();

  std::string func_name_, arg_struct_name_;
  opt_text unamed_opts_;
  std::string file_name_, header_ext_, c_ext_;
  bool long_help_, no_handle_help_, no_help_, no_handle_version_, no_version_, no_handle_error_, strict_hidden_,
      conf_parser_, string_parser_, gen_version_, include_getopt_, no_options_;
  std::string command_line_, output_dir_, header_output_dir_, src_output_dir_, show_required_;

  std::string parser_name_;
  std::string header_filename_, c_filename_;
  std::vector<std::string> help_pointers_;  // from generate_init_args_parts to generate_init_args_info
  std::optional<HelpDocument> help_document_;
};

#endif
