// The generator: derives every generated name and switch from the option model and the
// tool's settings, and writes the header and the source file.
#ifndef ARGWRIGHT_GM_H
#define ARGWRIGHT_GM_H

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "awds.h"
#include "c_source.h"
#include "generation_settings.h"
#include "header.h"
#include "help_doc.h"
#include "model_view.h"

using HelpList = std::vector<std::string>;

// Where the generated source keeps the default value of an option: in one of the tables of
// defaults (integer_defaults for the int, short, long and enum kinds, longlong_defaults,
// floating_defaults for C floating constants), as the expression value at place index; or
// nowhere (index -1), when the option has none or its text serves (strings, and floating
// defaults that are no C constant, which are converted at run time).
struct DefaultSlot {
  enum Table { none, integer, longlong, floating } table = none;
  int index = -1;
  std::string value;
};

// What the generated code calls an option and where its tables place it, derived once per
// option from the model and the settings.
struct OptionNames {
  std::string var;           // the identifier stem of its fields, as a path from the structure
  std::string stem;          // the identifier stem of its names of global scope
  size_t segment = 0;        // its segment (CmdlineParserCreator::segments_): 0, or its command's
  std::string given;         // <var>_given
  std::string arg;           // <var>_arg: the value field
  std::string orig;          // <var>_orig: the text as given
  std::string value_field;   // <var>_flag for a flag, else <var>_arg
  std::string group;         // <var>_group: a multiple option's count within its group
  std::string last_counter;  // its last int field: <var>_group when it has one, else <var>_given
  std::string values;        // <parser>_<var>_values, the accepted values; empty without them
  std::vector<std::string> enum_constants;  // an enum option's constant for each accepted value
  std::string long_comment;  // the long name as it may stand in a comment
  std::string described;     // '--long' ('-s'), as messages name it
  const char *action = "";   // what a parse does with it besides counting it (an option_action)
  DefaultSlot default_slot;
  // Its group, mode (among the modes with options), multiple option and the option it
  // depends on, as indices of their tables; -1 for none.
  int group_index = -1, mode_index = -1, multiple_index = -1, depends_index = -1;
};

// A run of the option list: the program's own options (the first), or one command's. Each
// command's rows follow the program's, and so do its groups and modes in their tables.
struct OptionSegment {
  const Command *command = nullptr;  // null for the program's own options
  ModelView view;                    // of the program's model, or of the command's
  size_t first = 0, count = 0;       // its rows of the option list
  int first_group = 0, first_mode = 0;  // its first rows of the group and mode tables
  size_t first_long_option = 0;      // its first row of all_long_options (each run ends in a null row)
  std::string field_path;            // "install." before the paths of its fields; "" for the program's
  std::string scope;                 // "install_" before its names of global scope; "" for the program's
  explicit OptionSegment(const ModelView &own) : view(own) {}
};

// A file the generator made: where it goes and its text.
struct GeneratedFile {
  std::string path;
  std::string text;
};

// The rows of a help array: its lines and, when it is filled from a larger array, each
// line's index there (-1 for a line the larger one does not hold), then a row for the NULL.
struct HelpArrayRows {
  const HelpList *lines = nullptr;
  std::vector<int> source;
  bool filled = false;
  size_t rows() const { return lines ? lines->size() + (filled ? 1 : 0) : 0; }
};

// The writer of the two files. It derives what it writes first: the names of every option,
// the switches and the rows of the tables (at construction), the texts of the slots (before
// each file); then it fills the bindings of the two file fragments, which it owns, and
// renders them. Nothing is set while a file is rendered but the row a table's function fills.
class CmdlineParserCreator {
 public:
  // The view must stay valid as long as the generator: it reads the model through it.
  CmdlineParserCreator(const ModelView &view, const GenerationSettings &settings);

  // Builds the header and the source file: their paths and texts, header first, for the
  // caller to write. 0 on success, 1 on failure (message printed).
  int generate(std::vector<GeneratedFile> &files);
  // The text of each file; the header's is 1 (with its message) when there is no option.
  int generate_header_file(std::string &text);
  int generate_source(std::string &text);

  // Help texts (C string-literal content), rendered from the help document.
  HelpList generate_help_option_list(bool show_hidden, bool show_details);
  std::string generate_usage_string();
  std::string generate_purpose();
  std::string generate_description();
  std::string generate_versiontext();
  std::string generate_getopt_string();
  // The short options of one segment, as getopt_long's string.
  std::string segment_getopt_string(const OptionSegment &segment) const;

  // The enumeration constant of an accepted value.
  static std::string from_value_to_enum(const std::string &var_name, const std::string &value);

  // Whether the source has the full help (hidden options) and the detailed help.
  bool has_hidden() const { return source_.has_hidden; }
  bool has_details() const { return source_.has_details; }

  // The lines of the list of commands that the help shows after the options ("  install  Its
  // description"), as printed; empty for a program without commands.
  static std::vector<std::string> command_list(const ModelView &view);

 private:
  void set_has_arg_types();
  // The segments of the option list and the flat list itself (the program's options, then
  // each command's); the header's and the source's rows of the commands.
  void derive_segments();
  void bind_header_commands();
  void bind_command_rows();
  // 0, or 1 with the message printed, when an option of a command asks for what the parse of
  // a command does not do.
  int check_command_options() const;
  // The fields of the options of a segment and their counters, as the structure of that
  // segment declares them, at indentation 0.
  void write_option_fields(const OptionSegment &segment, std::ostream &out) const;
  void write_option_given(const OptionSegment &segment, std::ostream &out) const;
  // The texts of the slots of the header, and of the source (each as its place takes it).
  void fill_header_slots();
  void fill_source_slots();
  // The rows of the enumerations of the header, and of the source's fields of texts and
  // tables of defaults (gm_lifecycle.cc).
  void bind_enums();
  void bind_field_tables();
  // The rows of the runs of counters that clear_given clears (gm_lifecycle.cc).
  void bind_clear_runs();
  std::string option_values_text(bool declaration) const;
  std::string command_help_text();  // gm_help.cc
  // The rows of the help pointers set by statements and of those set from a table
  // (gm_lifecycle.cc).
  void bind_help_pointers();
  // A command's help document, built on first use.
  const HelpDocument &command_help_document(size_t command);
  // Gives the source's tables their rows.
  void bind_tables();
  // Gives the source's lists of numbers their rows (gm_dispatch.cc).
  void bind_number_lists();
  // Row i of option_descriptors.
  void option_row(size_t i, c_source_gen_class::options_row &row) const;
  void set_suggestions();  // gm_suggestions.cc
  // The switches of negatable flags, last-one-wins options, values kept whole and extra words
  // refused (gm_repetition.cc).
  void set_repetition_flags();
  // The rows of option_properties and of the "no-" forms of the negatable flags
  // (gm_repetition.cc).
  void bind_repetition_tables();
  // Each option's derived names, in list order.
  void derive_option_names();
  // Each option's line of the help array its help pointer points into, or -1 when the array
  // does not show it; worked out once.
  const std::vector<int> &help_lines();
  // Gives the help arrays their rows (gm_help.cc).
  void bind_help_arrays();
  // The help list; line_index, when given, receives for every option (in list order) the
  // index of its own line in the list, or -1 when the list does not show it.
  HelpList build_help_list(bool show_hidden, bool show_details, std::vector<int> *line_index);
  // The lines of the help array of a variant: plain, full (hidden) or detailed; made once.
  const HelpList &help_list(bool show_hidden, bool show_details);
  // The help document of the model, built on first use.
  const HelpDocument &help_document();

  const ModelView view_;
  const GenerationSettings settings_;
  // Every option of the program: the view's, then each command's (segments_).
  std::vector<const argwright_option *> options_;
  std::vector<OptionSegment> segments_;
  std::vector<std::optional<HelpDocument>> command_help_;

  std::string parser_name_;
  std::string header_filename_, c_filename_;
  std::vector<OptionNames> names_;
  std::optional<HelpDocument> help_document_;
  std::optional<std::vector<int>> help_lines_;
  std::optional<HelpList> help_lists_[3];
  HelpArrayRows detailed_rows_, full_rows_, help_rows_;
  // The lists of numbers of the source (bind_tables): the rows of options_by_name, the
  // options checked after a parse and those that the init function gives a value, the bounds
  // of named_from and the option of each letter.
  std::vector<int> by_name_, checked_, initialized_, named_from_, letters_;
  // The properties of each option and the options of the negated rows (gm_repetition.cc).
  std::vector<int> properties_, negatable_;
  // The options whose cases the parse handles itself: help and version.
  std::vector<size_t> handled_;
  // getopt_long's rows of every segment in a program built around commands: name, has_arg and
  // value; an empty has_arg for the null row that ends a segment.
  std::vector<std::array<std::string, 3>> all_long_;
  // The fields of each command's structure (fill_header_slots).
  std::vector<std::string> command_fields_;
  // The help pointers that statements set: the option, its line of the help array (-1: none)
  // and its segment, whose array it points into.
  struct HelpInit {
    size_t option;
    int line;
    size_t segment;
  };
  std::vector<HelpInit> help_inits_;
  // The enumerations (stem and constants), the options of the fields of texts and those of
  // each table of defaults (integer, longlong, floating).
  std::vector<std::pair<std::string, std::string>> enums_;
  std::vector<size_t> text_fields_;
  std::vector<std::pair<std::string, std::string>> clear_runs_;  // first and last field
  std::array<std::vector<size_t>, 3> defaults_;

  header_gen_class header_;
  c_source_gen_class source_;
};

#endif
