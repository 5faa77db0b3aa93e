// The generator: settings, derived names, the two output files and the header's callbacks.
#include "gm.h"

#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "custom_getopt_gen.h"
#include "enum_decl.h"
#include "exit_failure.h"
#include "fileutils.h"
#include "given_field.h"
#include "globals.h"
#include "gm_private.h"
#include "gm_utils.h"
#include "group_counter.h"
#include "option_arg.h"

// The mode tables are built once per generator: a process that runs the generator more than
// once (the fuzz target does) must not see the modes, or the freed records, of an earlier model.
static unsigned generator_serial = 0;

// Copies the settings into members, then works out from them and from the global model everything
// the templates read. The model must be complete by now, because later changes to it would not
// reach the flags and texts stored here. The steps build on each other: parser_name_ comes before
// the names made from it and before the exit text, and update_arg_used comes before
// generate_strdup.
CmdlineParserCreator::CmdlineParserCreator(const std::string &func_name, const std::string &arg_struct_name,
                                           const opt_text &unamed_opts, const std::string &file_name,
                                           const std::string &header_ext, const std::string &c_ext, bool long_help,
                                           bool no_handle_help, bool no_help, bool no_handle_version,
                                           bool no_version, bool no_handle_error, bool strict_hidden,
                                           bool conf_parser, bool string_parser, bool gen_version,
                                           bool include_getopt, bool no_options, const std::string &command_line,
                                           const std::string &output_dir, const std::string &header_output_dir,
                                           const std::string &src_output_dir, const std::string &show_required)
    : func_name_(func_name),
      arg_struct_name_(arg_struct_name),
      unamed_opts_(unamed_opts),
      file_name_(file_name),
      header_ext_(header_ext),
      c_ext_(c_ext),
      long_help_(long_help),
      no_handle_help_(no_handle_help),
      no_help_(no_help),
      no_handle_version_(no_handle_version),
      no_version_(no_version),
      no_handle_error_(no_handle_error),
      strict_hidden_(strict_hidden),
      conf_parser_(conf_parser),
      string_parser_(string_parser),
      gen_version_(gen_version),
      include_getopt_(include_getopt),
      no_options_(no_options),
      command_line_(command_line),
      output_dir_(output_dir),
      header_output_dir_(header_output_dir),
      src_output_dir_(src_output_dir),
      show_required_(show_required) {
  // Marks the mode tables of an earlier generator as stale. The count is at least 1 from here on,
  // so a table whose built_for is still 0 is built on first use.
  ++generator_serial;
  parser_name_ = c_identifier(canonize_names(func_name_));
  header_filename_ = create_filename(file_name_, header_ext_);
  c_filename_ = create_filename(file_name_, c_ext_);

  // The header names itself in its opening comment.
  header_gen_class::header_file_name = comment_text(strip_path(file_name_));
  header_gen_class::header_file_ext = comment_text(header_ext_);
  c_source_gen_class::header_file_ext = header_ext_;
  // Without gen_version_ the text is empty, and both files receive the same one.
  const std::string version_text = gen_version_ ? std::string("version ") + ARGWRIGHT_VERSION_STRING : "";
  header_gen_class::generator_version = version_text;
  // The include guard comes from the file name without its path, so the output location plays no
  // part in it. The identifier step runs last, on the result of all the others.
  ifndefname = c_identifier(canonize_names(to_upper(strip_path(file_name_))));

  header_gen_class::parser_name = parser_name_;
  c_source_gen_class::parser_name = parser_name_;
  // A parser_name_ of cmdline_parser gives CMDLINE_PARSER_PACKAGE and CMDLINE_PARSER_VERSION.
  // Header and source are given the same names, since one refers to what the other defines.
  const std::string upper = to_upper(parser_name_);
  header_gen_class::package_var_name = upper + "_PACKAGE";
  c_source_gen_class::package_var_name = upper + "_PACKAGE";
  header_gen_class::version_var_name = upper + "_VERSION";
  c_source_gen_class::version_var_name = upper + "_VERSION";
  header_gen_class::args_info = arg_struct_name_;
  c_source_gen_class::args_info = arg_struct_name_;

  // update_arg is written only when a branch of the option switch calls it: every option but
  // the help and version options that the parser handles itself and the multiple options
  // without an argument, which only count. Without that, a description with no option of its
  // own (or one whose remaining options are all handled or counted) gives a source with an
  // unused static function, which strict builds reject.
  bool update_arg_used = false;
  // For example, automatic --help and --version plus a counted option without an argument leave
  // the flag false; one string option more makes it true.
  for (const auto &opt : argwright_options) {
    const std::string name = opt->long_name.value_or("");
    // With no_help_ set, an option called help is an ordinary one and counts as a caller of
    // update_arg. An option without a long name is compared as an empty name and matches none of
    // these.
    const bool is_help = !no_help_ && (name == "help" || name == "full-help" || name == "detailed-help");
    const bool is_version = !no_version_ && name == "version";
    const bool only_counted = opt->is_multiple && opt->kind == ARG_NO;
    if (!(is_help && !no_handle_help_) && !(is_version && !no_handle_version_) && !only_counted)
      update_arg_used = true;
  }
  // This is derived from the loop above and not from the no_options_ setting: a description that
  // declares options can still end up with true here.
  c_source_gen_class::no_options = !update_arg_used;
  // These values are C expressions. A package given in the description becomes a quoted literal;
  // otherwise the bare identifier PACKAGE is written, and its meaning is settled where the
  // generated source is compiled. The version works the same way.
  package_var_val = argwright_package ? "\"" + literal_text(*argwright_package) + "\"" : "PACKAGE";
  version_var_val = argwright_version ? "\"" + literal_text(*argwright_version) + "\"" : "VERSION";

  header_gen_class::conf_parser = conf_parser_;
  header_gen_class::string_parser = string_parser_;
  c_source_gen_class::string_parser = string_parser_;
  // The record is quoted in a comment of the source file, which a "*/" in it would end.
  c_source_gen_class::command_line = comment_text(command_line_);
  c_source_gen_class::generator_version = version_text;
  source_name = file_name_;

  // The exit code is rendered once into a string, at indent 0, and kept in a member. It needs
  // parser_name_, so it cannot move above that assignment.
  exit_failure_gen_class exit_failure_text;
  exit_failure_text.parser_name = parser_name_;
  exit_failure_text.handle_error = !no_handle_error_;
  std::ostringstream exit_failure_out;
  exit_failure_text.generate_exit_failure(exit_failure_out, 0);
  exit_failure = exit_failure_out.str();
  c_source_gen_class::conf_parser = conf_parser_;
  cmd_list = conf_parser_ || string_parser_;
  c_source_gen_class::include_getopt = include_getopt_;

  // argwright_strdup serves update_arg (and the string defaults, which only options that call
  // it have) and the unnamed arguments.
  generate_strdup = unamed_opts_ || update_arg_used;
  check_possible_values = has_values();
  multiple_options = has_multiple_options();
  multiple_options_with_type = has_multiple_options_with_type();
  multiple_options_string = has_multiple_options_string();
  multiple_options_all_string = has_multiple_options_all_string();
  has_typed_options = has_options_with_type();
  has_modes = writes_mode_checks();
  // A declared group sets has_groups even when no option belongs to it, while has_group_options
  // needs an option that names a group. The two can therefore differ.
  has_groups = !argwright_groups.empty();
  for (const auto &opt : argwright_options) {
    has_group_options = has_group_options || opt->group_name;
    has_mode_options = has_mode_options || opt->mode_name;
  }
  // The leading :: is needed: inside the class the plain name means the member being assigned,
  // which hides the free function.
  has_dependencies = ::has_dependencies();
  // The flags are only ever raised here, never cleared, so they depend on being false when the
  // constructor body starts. Several can be set, one for each table that has a slot.
  for (const DefaultSlot &slot : default_slots()) {
    has_integer_defaults = has_integer_defaults || slot.table == DefaultSlot::integer;
    has_longlong_defaults = has_longlong_defaults || slot.table == DefaultSlot::longlong;
    has_floating_defaults = has_floating_defaults || slot.table == DefaultSlot::floating;
  }
  // store_default serves the defaults of options with an argument (a flag's state is no default)
  for (const auto &opt : argwright_options)
    has_defaults = has_defaults || (opt->default_value && opt->kind != ARG_NO && opt->kind != ARG_FLAG);
  handle_unamed = unamed_opts_.has_value();
  // This is true even without a required option as soon as the model has a dependency or a
  // multiple option.
  check_required_options = has_required() || ::has_dependencies() || has_multiple_options();

  purpose = generate_purpose();
  description = generate_description();
  versiontext = generate_versiontext();
  // A usage text of the description is the whole usage line: no program name goes before it.
  no_package = !argwright_package;
  // An option of the description named full-help or detailed-help is a help option like the
  // automatic one, and prints through the same printer, which must then exist.
  auto help_option_named = [this](const char *name) {
    // With automatic help off, options of these names are ordinary and need no printer. An option
    // without a long name never equals the name asked for, as an empty optional differs from any
    // string.
    if (no_help_) return false;
    for (const auto &opt : argwright_options)
      if (opt->long_name == name) return true;
    return false;
  };
  // strict_hidden_ stops hidden options from bringing in the printer, but an option named
  // full-help still does, unless no_help_ is set.
  const bool hidden = (!strict_hidden_ && has_hidden_options()) || help_option_named("full-help");
  header_gen_class::has_hidden = hidden;
  c_source_gen_class::has_hidden = hidden;
  const bool details = has_options_with_details(strict_hidden_) || help_option_named("detailed-help");
  header_gen_class::has_details = details;
  c_source_gen_class::has_details = details;

  set_has_arg_types();
}

// Records which kinds of argument the options use. The constructor calls it so that
// generate_enum_types and the other writers can test one flag instead of searching the options
// again.
void CmdlineParserCreator::set_has_arg_types() {
  // The table is indexed by option kind, so its order must follow the kinds' numbers. A null entry
  // means a kind with no flag. A kind added at the end without an entry here would get null too,
  // and its options would silently set nothing.
  bool *flags[ARG_KIND_COUNT] = {
      nullptr,        &has_arg_flag,   &has_arg_string,     &has_arg_int,      &has_arg_short, &has_arg_long,
      &has_arg_float, &has_arg_double, &has_arg_longdouble, &has_arg_longlong, &has_arg_enum};
  for (bool *flag : flags)
    if (flag) *flag = false;
  for (const auto &opt : argwright_options) {
    // The range is checked before the kind is used as an index, as a value outside it would read
    // past the table.
    if (opt->kind < 0 || opt->kind >= ARG_KIND_COUNT) ARGWRIGHT_BUG();
    if (flags[opt->kind]) *flags[opt->kind] = true;
  }
}

// The file's own directory replaces the general one and is not joined to it. With dir inc and
// fallback out, cmdline.h becomes inc/cmdline.h; with an empty dir, out/cmdline.h; with both
// empty, just cmdline.h.
static std::string output_path(const std::string &dir, const std::string &fallback_dir, const std::string &name) {
  if (!dir.empty()) return dir + "/" + name;
  if (!fallback_dir.empty()) return fallback_dir + "/" + name;
  return name;
}

int CmdlineParserCreator::generate() {
  std::string header, source;
  // The header goes first because it is the step that can refuse the model; a nonzero result ends
  // the run before any file is touched. generate_source returns nothing but 0, so its result is
  // not tested.
  if (int rc = generate_header_file(header); rc != 0) return rc;
  generate_source(source);
  // Both files are complete in memory before either is written.
  return write_output_files({{output_path(header_output_dir_, output_dir_, header_filename_), header},
                             {output_path(src_output_dir_, output_dir_, c_filename_), source}});
}

int CmdlineParserCreator::generate_header_file(std::string &text) {
  // A model without options is refused here, before any text is made, and the 1 becomes the result
  // of generate().
  if (argwright_options.empty()) {
    std::fprintf(stderr, "argwright: none option given\n");
    return 1;
  }
  std::ostringstream out;
  generate_header(out, 0);
  // The conversions run over the finished text, so they cover the template's own words as well as
  // what came from the description. generate_source does the same.
  text = with_c_escapes(without_trigraphs(out.str()));
  return 0;
}

int CmdlineParserCreator::generate_source(std::string &text) {
  // Both strings are stored in members before generate_c_source runs, since the template takes
  // them from there.
  usage_string = generate_usage_string();
  getopt_string = generate_getopt_string();
  // The parsing loop needs to know before the switch is written whether '?' is an option.
  handle_question_mark = true;
  // getopt_long returns '?' for an option it does not know. Once an option claims that letter, the
  // result can no longer be read as an error alone, so the flag is dropped.
  for (const auto &opt : argwright_options)
    if (opt->short_name == '?') handle_question_mark = false;
  std::ostringstream out;
  generate_c_source(out, 0);
  text = with_c_escapes(without_trigraphs(out.str()));
  return 0;
}

// Builds the constant's name from the option and the value: color and red give color_arg_red.
// Different values can end in the same name, which generate_enum_types has to allow for.
std::string CmdlineParserCreator::from_value_to_enum(const std::string &var_name, const std::string &value) {
  return var_name + "_arg_" + c_identifier(canonize_enum(value));
}

// The line break goes before the statement and none follows, so the next writer must start its own
// line.
void CmdlineParserCreator::generateBreak(std::ostream &out, unsigned indent) {
  out << "\n" << std::string(indent, ' ') << "break;";
}

// The mode tables are built once for each generator, on first use.
template <typename Map, typename Entry>
static const Map &mode_table(Map &map, unsigned &built_for, Entry entry) {
  // Each table has its own map and built_for, so each is rebuilt separately. Within one generator
  // the table is not refreshed: options changed after the first use are not seen. Options of a
  // mode keep the order of the model.
  if (built_for != generator_serial) {
    map.clear();
    built_for = generator_serial;
    for (const auto &opt : argwright_options)
      if (opt->mode_name) map[*opt->mode_name].push_back(entry(*opt));
  }
  return map;
}

// Each entry pairs a C expression with a quoted option name, both ready to be written out. An
// option verbose gives args_info->verbose_given and "--verbose". The long name is read unchecked,
// so every option of a mode must have one.
const ModeOptionMap &CmdlineParserCreator::getModeOptionMap() {
  static ModeOptionMap map;
  static unsigned built_for = 0;
  return mode_table(map, built_for, [](const argwright_option &opt) {
    return std::make_pair("args_info->" + *opt.var_name + "_given", "\"--" + *opt.long_name + "\"");
  });
}

// The entries point at the model's own records and do not own them, so they are good only as long
// as the model keeps those records.
const ModeOptMap &CmdlineParserCreator::getModeOptMap() {
  static ModeOptMap map;
  static unsigned built_for = 0;
  return mode_table(map, built_for, [](const argwright_option &opt) { return &opt; });
}

// ---------------------------------------------------------------------------------------
// Header callbacks

void CmdlineParserCreator::generate_enum_types(std::ostream &out, unsigned) {
  // Depends on set_has_arg_types having run; without it an enum option would get no type.
  if (!has_arg_enum) return;
  out << "\n";
  enum_decl_gen_class decl;
  for (const auto &opt : argwright_options) {
    if (opt->kind != ARG_ENUM) continue;
    if (!opt->accepted_values) ARGWRIGHT_BUG();
    // A value given twice, or two values that make the same constant, would declare a
    // constant twice: later repeats are left out and the constants after them numbered.
    std::string values;
    // Kept per option, because the constants begin with the option's name.
    std::vector<std::string> seen;
    bool numbered = false;
    int index = 0;
    for (const std::string &value : *opt->accepted_values) {
      std::string constant = from_value_to_enum(*opt->var_name, value);
      bool repeated = false;
      for (const std::string &s : seen) repeated = repeated || s == constant;
      if (repeated) {
        numbered = true;
      } else {
        if (!values.empty()) values += ", ";
        values += constant;
        // The values a, b, a, c of option x give x_arg_a = 0, x_arg_b, x_arg_c = 3. Without the
        // explicit number, c would become 2 and no longer match its place in accepted_values. Once
        // a repeat has been met, all later constants are numbered.
        if (index == 0)
          values += " = 0";
        else if (numbered)
          values += " = " + std::to_string(index);
        seen.push_back(constant);
      }
      // Repeats are counted too, which keeps index equal to the value's position in the list.
      ++index;
    }
    decl.var_arg = *opt->var_name;
    decl.enum_values = values;
    decl.generate_enum_decl(out, 0);
  }
}

void CmdlineParserCreator::generate_option_arg(std::ostream &out, unsigned indent) {
  BlockWriter block(out, indent);
  for (const auto &opt : argwright_options) {
    // A new object for each option: has_default and default_value are set only when there is a
    // default, so a shared object would carry them over to the next option.
    option_arg_gen_class field;
    field.name = *opt->var_name;
    // The description is read unchecked, so every option must have one by now.
    field.desc = comment_text(*opt->description);
    // The entry may be null for a kind with no C type; the field then gets an empty type, and no
    // star is added for a multiple option.
    const char *type = arg_types[opt->kind];
    field.type = type ? type : "";
    if (opt->is_multiple && type) field.type += "*";
    field.orig_type = opt->is_multiple ? "char **" : "char *";
    field.is_flag = opt->kind == ARG_FLAG;
    field.has_arg = opt->kind != ARG_NO;
    field.is_enum = opt->kind == ARG_ENUM;
    field.multiple = opt->is_multiple;
    if (opt->default_value) {
      field.has_default = true;
      field.default_value = comment_text(*opt->default_value);
    }
    field.flag_default_on = opt->kind == ARG_FLAG && opt->flag_default == 1;
    field.is_long_long = opt->kind == ARG_LONGLONG;
    // Follows is_multiple just as type does, so that either type gives the field the same shape.
    field.long_long_fallback_type = opt->is_multiple ? "long*" : "long";
    field.generate_option_arg(block.stream(), indent);
  }
}

void CmdlineParserCreator::generate_option_given(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  BlockWriter block(out, indent);
  // One object serves all options here, since each round sets every member it uses.
  given_field_gen_class field;
  for (const auto &opt : argwright_options) {
    if (opt->kind < 0 || opt->kind >= ARG_KIND_COUNT) ARGWRIGHT_BUG();
    field.arg_name = *opt->var_name;
    field.long_opt = comment_text(*opt->long_name);
    field.group = opt->is_multiple && opt->group_name;
    field.generate_given_field(block.stream(), indent);
  }
  // The two fields for unnamed arguments exist only when the setting is present, the same
  // condition that sets handle_unamed.
  if (unamed_opts_) {
    block.stream() << "\n"
                   << indentation << "char **inputs ; /**< @brief unamed options (options without names) */\n"
                   << indentation << "unsigned inputs_num ; /**< @brief unamed options number */\n";
  }
}

// Only the keys are used, so one template serves groups and modes although their records differ.
// The maps are sorted by key, so the counters appear in name order and not in the order of the
// description.
template <typename Map>
static void write_counters(const Map &map, const char *kind, std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  group_counter_gen_class counter;
  counter.counter_kind = kind;
  for (const auto &entry : map) {
    out << indentation;
    counter.name = c_identifier(canonize_name(entry.first));
    counter.generate_group_counter(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_counters(const std::map<std::string, Group> &groups, std::ostream &out,
                                             unsigned indent) {
  write_counters(groups, "group", out, indent);
}

void CmdlineParserCreator::generate_counters(const std::map<std::string, Mode> &modes, std::ostream &out,
                                             unsigned indent) {
  write_counters(modes, "mode", out, indent);
}

void CmdlineParserCreator::generate_group_counters(std::ostream &out, unsigned indent) {
  generate_counters(argwright_groups, out, indent);
}

void CmdlineParserCreator::generate_mode_counters(std::ostream &out, unsigned indent) {
  generate_counters(argwright_modes, out, indent);
}

// Writes either the extern declarations or the definitions, so names and selection cannot drift
// apart between header and source. Any option with accepted values is included, whatever its kind.
// For parser cmdline_parser and option color the array is cmdline_parser_color_values, and its
// closing 0 lets a reader stop without knowing the length.
void CmdlineParserCreator::generate_option_values_list(std::ostream &out, bool declaration) {
  bool written = false;
  for (const auto &opt : argwright_options) {
    if (!opt->accepted_values) continue;
    const std::string name = parser_name_ + "_" + *opt->var_name + "_values";
    if (declaration)
      out << "extern const char *" << name << "[];  /**< @brief Possible values for "
          << comment_text(*opt->long_name) << ". */\n";
    else
      out << "const char *" << name << "[] = {" << opt->accepted_values->toString(false)
          << ", 0}; /*< Possible values for " << comment_text(*opt->long_name) << ". */\n";
    written = true;
  }
  // The separating blank line is left out when no option had values.
  if (written) out << "\n";
}

void CmdlineParserCreator::generate_option_values_decl(std::ostream &out, unsigned) {
  generate_option_values_list(out, true);
}

void CmdlineParserCreator::generate_option_values(std::ostream &out, unsigned) {
  generate_option_values_list(out, false);
}

// The text is taken from the template as it is; none of the generator's settings are passed to it.
void CmdlineParserCreator::generate_custom_getopt(std::ostream &out, unsigned indent) {
  custom_getopt_gen_gen_class getopt_text;
  getopt_text.generate_custom_getopt_gen(out, indent);
}
