// The generator: settings, derived names, the two output files and the texts and rows of the
// header.
#include "gm.h"

#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "custom_getopt_gen.h"
#include "exit_failure.h"
#include "given_field.h"
#include "gm_env.h"
#include "gm_private.h"
#include "gm_repetition.h"
#include "group_counter.h"
#include "option_arg.h"
#include "option_values.h"
#include "skel.h"
#include "text_utils.h"
#include "unnamed_inputs.h"

// What a parse does with an option besides counting it: the name of its option_action. A
// command's own help option prints the command's help; its other options are stored.
static const char *option_action(const argwright_option &opt, const GenerationSettings &settings, bool of_command) {
  const std::string &name = *opt.long_name;
  if (of_command) {
    if (settings.no_help || name != "help") return "ACTION_STORE";
    return settings.no_handle_help ? "ACTION_STORE_AND_RETURN" : "ACTION_COMMAND_HELP";
  }
  const bool is_help = !settings.no_help && (name == "help" || name == "full-help" || name == "detailed-help");
  const bool is_version = !settings.no_version && name == "version";
  if (is_help && !settings.no_handle_help)
    return name == "full-help"       ? "ACTION_FULL_HELP"
           : name == "detailed-help" ? "ACTION_DETAILED_HELP"
                                     : "ACTION_HELP";
  if (is_version && !settings.no_handle_version) return "ACTION_VERSION";
  // Left to the program, they end the parse at once.
  if (is_help || is_version) return "ACTION_STORE_AND_RETURN";
  return "ACTION_STORE";
}


CmdlineParserCreator::CmdlineParserCreator(const ModelView &view, const GenerationSettings &settings)
    : view_(view), settings_(settings) {
  parser_name_ = c_identifier(canonize_names(settings_.func_name));
  header_filename_ = create_filename(settings_.file_name, settings_.header_ext);
  c_filename_ = create_filename(settings_.file_name, settings_.c_ext);
  derive_segments();
  derive_option_names();

  // The header names itself in its opening comment.
  header_.header_file_name = strip_path(settings_.file_name);
  header_.header_file_ext = settings_.header_ext;
  source_.header_file_ext = settings_.header_ext;
  header_.ifndefname = c_identifier(canonize_names(to_upper(strip_path(settings_.file_name))));
  header_.has_package = view_.package().has_value();
  header_.has_version = view_.version().has_value();
  if (header_.has_package) header_.package = *view_.package();
  if (header_.has_version) header_.version = *view_.version();

  // What both files say alike.
  const std::string upper = to_upper(parser_name_);
  const std::string version_text =
      settings_.gen_version ? std::string("version ") + ARGWRIGHT_VERSION_STRING : "";
  // An option of the description named full-help or detailed-help is a help option like the
  // automatic one, and prints through the same printer, which must then exist.
  const bool hidden = view_.has_full_help(settings_.strict_hidden, settings_.no_help);
  const bool details = view_.has_detailed_help(settings_.strict_hidden, settings_.no_help);
  auto shared = [&](auto &file) {
    file.parser_name = parser_name_;
    file.package_var_name = upper + "_PACKAGE";
    file.version_var_name = upper + "_VERSION";
    file.args_info = settings_.arg_struct_name;
    file.generator_version = version_text;
    file.conf_parser = settings_.conf_parser;
    file.string_parser = settings_.string_parser;
    file.has_hidden = hidden;
    file.has_details = details;
    file.has_commands = view_.has_commands();
  };
  shared(header_);
  shared(source_);

  // update_arg is written only when a branch of the option switch calls it: every option but
  // the help and version options that the parser handles itself and the multiple options
  // without an argument, which only count. Without that, a description with no option of its
  // own (or one whose remaining options are all handled or counted) gives a source with an
  // unused static function, which strict builds reject.
  bool update_arg_used = false;
  for (size_t i = 0; i < options_.size(); ++i)
    if (!is_handled(names_[i].action) &&
        !(options_[i]->is_multiple && !option_kind(options_[i]->kind).has_value_field()))
      update_arg_used = true;
  source_.no_options = !update_arg_used;

  // The record is quoted in a comment of the source file, which a "*/" in it would end.
  source_.command_line = settings_.command_line;
  source_.source_name = settings_.file_name;

  exit_failure_gen_class exit_failure_text;
  exit_failure_text.parser_name = parser_name_;
  exit_failure_text.handle_error = !settings_.no_handle_error;
  exit_failure_text.exit_status = settings_.usage_status ? std::to_string(*settings_.usage_status) : "EXIT_FAILURE";
  std::ostringstream exit_failure_out;
  exit_failure_text.generate_exit_failure(exit_failure_out, 0);
  source_.exit_failure = exit_failure_out.str();
  source_.cmd_list = settings_.conf_parser || settings_.string_parser;
  source_.include_getopt = settings_.include_getopt;
  source_.response_files = settings_.response_files;
  source_.env_code = env_options_code(options_, settings_.arg_struct_name);
  source_.env_vars = !source_.env_code.empty();

  // argwright_strdup serves update_arg (and the string defaults, which only options that call
  // it have) and the unnamed arguments.
  source_.command_optional = settings_.command_optional;
  // The word help asks for the help when the parse handles help and no command has the name.
  source_.help_word = !settings_.no_help && !settings_.no_handle_help;
  for (const auto &command : view_.commands()) source_.help_word = source_.help_word && command->name != "help";
  // the operands of a command are copies
  source_.generate_strdup = settings_.unnamed_options || update_arg_used || view_.has_commands();
  // What some segment has (each command's options are rows of the same tables).
  auto any = [this](bool (ModelView::*fact)() const) {
    for (const OptionSegment &segment : segments_)
      if ((segment.view.*fact)()) return true;
    return false;
  };
  source_.check_possible_values = any(&ModelView::has_values);
  source_.multiple_options = any(&ModelView::has_multiple_options);
  source_.multiple_options_with_type = any(&ModelView::has_multiple_options_with_type);
  source_.multiple_options_string = any(&ModelView::has_multiple_options_string);
  source_.multiple_options_all_string = source_.multiple_options;
  for (const OptionSegment &segment : segments_)
    if (segment.view.has_multiple_options() && !segment.view.has_multiple_options_all_string())
      source_.multiple_options_all_string = false;
  source_.has_typed_options = any(&ModelView::has_options_with_type);
  // check_modes is written only when two declared modes of one segment both have options, so
  // that it is never left unused.
  source_.has_modes = false;
  source_.has_groups = false;
  for (const OptionSegment &segment : segments_) {
    source_.has_modes =
        source_.has_modes || (segment.view.modes().size() >= 2 && segment.view.mode_options().size() >= 2);
    source_.has_groups = source_.has_groups || !segment.view.groups().empty();
  }
  for (const argwright_option *opt : options_) {
    source_.has_group_options = source_.has_group_options || opt->group_name;
    source_.has_mode_options = source_.has_mode_options || opt->mode_name;
  }
  source_.has_dependencies = any(&ModelView::has_dependencies);
  for (const OptionNames &names : names_) {
    source_.has_integer_defaults =
        source_.has_integer_defaults || names.default_slot.table == DefaultSlot::integer;
    source_.has_longlong_defaults =
        source_.has_longlong_defaults || names.default_slot.table == DefaultSlot::longlong;
    source_.has_floating_defaults =
        source_.has_floating_defaults || names.default_slot.table == DefaultSlot::floating;
  }
  // store_default serves the defaults of options with an argument (a flag's state is no default)
  for (const argwright_option *opt : options_)
    source_.has_defaults = source_.has_defaults || (opt->default_value && option_kind(opt->kind).takes_argument());
  source_.handle_unamed = settings_.unnamed_options.has_value();
  // The program's own options past the first ones have their help pointers set from a table;
  // those of the commands are statements.
  const size_t own_options = segments_.front().count;
  source_.has_late_help_pointers = own_options > help_pointer_part;
  {
    size_t early_multiple = 0, all_multiple = 0;
    for (size_t i = 0; i < own_options; ++i)
      if (options_[i]->is_multiple) {
        ++all_multiple;
        if (i < help_pointer_part) ++early_multiple;
      }
    source_.late_multiple_options = all_multiple > early_multiple;
    source_.first_late_multiple = std::to_string(early_multiple);
  }
  source_.help_array = settings_.arg_struct_name + (details ? "_detailed_help" : hidden ? "_full_help" : "_help");
  source_.check_required_options =
      any(&ModelView::has_required) || source_.has_dependencies || source_.multiple_options;

  source_.purpose = generate_purpose();
  source_.description = generate_description();
  source_.versiontext = generate_versiontext();
  // A usage text of the description is the whole usage line: no program name goes before it.
  source_.no_package = !view_.package();
  source_.no_version = !view_.version();

  set_has_arg_types();
  bind_header_commands();
  set_suggestions();
  set_repetition_flags();
}

void CmdlineParserCreator::derive_segments() {
  segments_.clear();
  segments_.reserve(view_.commands().size() + 1);
  segments_.emplace_back(view_);
  for (const auto &command : view_.commands()) {
    OptionSegment &segment = segments_.emplace_back(ModelView(*command->model));
    segment.command = command.get();
    segment.field_path = command->var_name + ".";
    segment.scope = command->var_name + "_";
  }
  options_.clear();
  int group = 0, mode = 0;
  size_t long_option = 0;
  for (OptionSegment &segment : segments_) {
    segment.first = options_.size();
    segment.count = segment.view.options().size();
    options_.insert(options_.end(), segment.view.options().begin(), segment.view.options().end());
    segment.first_group = group;
    segment.first_mode = mode;
    group += static_cast<int>(segment.view.groups().size());
    mode += static_cast<int>(segment.view.mode_options().size());
    segment.first_long_option = long_option;
    long_option += long_option_rows(segment.view.options()).size() + 1;
  }
  command_help_.assign(view_.commands().size(), std::nullopt);
}

void CmdlineParserCreator::derive_option_names() {
  int next_default[4] = {0, 0, 0, 0};
  int multiple = 0;
  names_.clear();
  names_.reserve(options_.size());
  for (size_t s = 0; s < segments_.size(); ++s) {
    const OptionSegment &segment = segments_[s];
    // Groups in name order, modes with options in name order, options in list order, each
    // counted from the segment's first row of its table.
    std::map<std::string, int> group_index, mode_index, option_index;
    for (const auto &group : segment.view.groups())
      group_index.emplace(group.first, segment.first_group + static_cast<int>(group_index.size()));
    for (const auto &mode : segment.view.mode_options())
      mode_index.emplace(mode.first, segment.first_mode + static_cast<int>(mode_index.size()));
    for (const argwright_option *opt : segment.view.options())
      option_index.emplace(*opt->long_name, static_cast<int>(segment.first + option_index.size()));
    for (const argwright_option *opt : segment.view.options()) {
      if (opt->kind < 0 || opt->kind >= ARG_KIND_COUNT) ARGWRIGHT_BUG();
      OptionNames n;
      n.segment = s;
      n.var = segment.field_path + *opt->var_name;
      n.stem = segment.scope + *opt->var_name;
      n.given = n.var + "_given";
      n.arg = n.var + "_arg";
      n.orig = n.var + "_orig";
      n.value_field = option_kind(opt->kind).family == KindFamily::flag ? n.var + "_flag" : n.arg;
      n.group = n.var + "_group";
      n.last_counter = opt->is_multiple && opt->group_name ? n.group : n.given;
      if (opt->accepted_values) n.values = parser_name_ + "_" + n.stem + "_values";
      if (option_kind(opt->kind).family == KindFamily::enumerated && opt->accepted_values)
        for (const std::string &value : *opt->accepted_values)
          n.enum_constants.push_back(from_value_to_enum(n.stem, value));
      n.long_comment = skel_comment_text(*opt->long_name);
      n.described = option_description_text(*opt);
      n.action = option_action(*opt, settings_, segment.command != nullptr);
      n.default_slot = default_slot(*opt, n.stem, next_default);
      if (opt->group_name) n.group_index = group_index.at(*opt->group_name);
      if (opt->mode_name) n.mode_index = mode_index.at(*opt->mode_name);
      if (opt->is_multiple) n.multiple_index = multiple++;
      if (opt->depends_on) {
        auto target = option_index.find(*opt->depends_on);
        if (target == option_index.end()) ARGWRIGHT_BUG();
        n.depends_index = target->second;
      }
      names_.push_back(std::move(n));
    }
  }
}

// A kind's row of the source's kinds: its constant, the C type its value is stored as (an
// enumeration's as an int), the table its defaults are kept in and whether they are cast from
// the table's type, and the range that a message about a number beyond it names.
static void kind_row(const OptionKind &kind, c_source_gen_class::kinds_row &row) {
  row.constant = kind.constant;
  row.type = kind.family == KindFamily::enumerated ? "int" : kind.c_type;
  const DefaultSlot::Table table = default_table(kind);
  row.defaults = table == DefaultSlot::integer ? "integer" : table == DefaultSlot::floating ? "floating" : "";
  row.cast = row.type != (table == DefaultSlot::integer ? "long" : "double");
  // a type's width, signed or not; a long's signed range; none for wider ones and the rest
  const bool long_range = kind.family == KindFamily::integer && table == DefaultSlot::integer;
  row.range = kind.width_max ? "width" : long_range ? "long" : "";
}

void CmdlineParserCreator::set_has_arg_types() {
  // A row of the fragments' kinds for every kind an option is of, and what they ask of them all.
  bool used[ARG_KIND_COUNT] = {};
  for (const argwright_option *opt : options_) used[opt->kind] = true;
  std::vector<const OptionKind *> rows;
  for (const OptionKind &kind : option_kinds) {
    if (!used[kind.id] || kind.id == ARG_NO) continue;
    rows.push_back(&kind);
    source_.has_arg_flag = source_.has_arg_flag || kind.family == KindFamily::flag;
    source_.has_arg_string = source_.has_arg_string || kind.family == KindFamily::text;
    source_.has_arg_enum = source_.has_arg_enum || kind.family == KindFamily::enumerated;
    source_.has_numeric_kinds = source_.has_numeric_kinds || kind.is_numeric();
    source_.has_width_kinds = source_.has_width_kinds || kind.width_max;
    source_.has_floating_kinds = source_.has_floating_kinds || kind.family == KindFamily::floating;
  }
  source_.kinds_rows = rows.size();
  source_.kinds = [rows = std::move(rows)](size_t r, c_source_gen_class::kinds_row &row) {
    kind_row(*rows[r], row);
  };
}

static std::string output_path(const std::string &dir, const std::string &fallback_dir, const std::string &name) {
  if (!dir.empty()) return dir + "/" + name;
  if (!fallback_dir.empty()) return fallback_dir + "/" + name;
  return name;
}

int CmdlineParserCreator::check_command_options() const {
  for (size_t s = 1; s < segments_.size(); ++s)
    for (const argwright_option *opt : segments_[s].view.options()) {
      const char *property = opt->env_name ? "env" : opt->negatable ? "negatable" : opt->last_wins ? "lastwins"
                             : opt->no_split                        ? "nosplit"
                                                                    : nullptr;
      if (property) {
        std::fprintf(stderr, "argwright: %s (option '%s' of the command '%s') is not available for options of commands\n",
                     property, opt->long_name->c_str(), segments_[s].command->name.c_str());
        return 1;
      }
    }
  // A command's own identifier never clashes with the parser's members and functions (the
  // front end gives such names a '_'), but the names of global scope its options make may.
  std::map<std::string, size_t> stems;
  for (size_t i = 0; i < options_.size(); ++i) {
    if (!options_[i]->accepted_values) continue;
    auto [at, fresh] = stems.emplace(names_[i].stem, i);
    if (!fresh) {
      auto name = [this](size_t o) {
        const OptionSegment &segment = segments_[names_[o].segment];
        return "'" + *options_[o]->long_name + "'" + (segment.command ? " of the command '" + segment.command->name + "'" : "");
      };
      std::fprintf(stderr, "argwright: the option %s cannot be named so: its identifier '%s' clashes with the option %s\n",
                   name(i).c_str(), names_[i].stem.c_str(), name(at->second).c_str());
      return 1;
    }
  }
  return 0;
}

int CmdlineParserCreator::generate(std::vector<GeneratedFile> &files) {
  if (int rc = check_command_options(); rc != 0) return rc;
  std::string header, source;
  if (int rc = generate_header_file(header); rc != 0) return rc;
  generate_source(source);
  files = {{output_path(settings_.header_output_dir, settings_.output_dir, header_filename_), std::move(header)},
           {output_path(settings_.src_output_dir, settings_.output_dir, c_filename_), std::move(source)}};
  return 0;
}

int CmdlineParserCreator::generate_header_file(std::string &text) {
  if (options_.empty()) {
    std::fprintf(stderr, "argwright: none option given\n");
    return 1;
  }
  fill_header_slots();
  std::ostringstream out;
  header_.generate_header(out, 0);
  // The texts of the slots are of no more use once they are written.
  for (std::string *slot : {&header_.group_counters, &header_.mode_counters, &header_.option_arg,
                            &header_.option_given, &header_.option_values_decl})
    std::string().swap(*slot);
  std::vector<std::string>().swap(command_fields_);
  text = out.str();
  return 0;
}

int CmdlineParserCreator::generate_source(std::string &text) {
  source_.usage_string = generate_usage_string();
  source_.getopt_string = generate_getopt_string();
  // The arrays that init_full_help_array and init_help_array fill: their lines and a NULL.
  if (source_.has_details && source_.has_hidden)
    source_.full_help_size = std::to_string(help_list(true, false).size() + 1);
  if (source_.has_details || source_.has_hidden)
    source_.help_size = std::to_string(help_list(false, false).size() + 1);
  bind_help_arrays();
  // The parsing loop needs to know before the switch is written whether '?' is an option.
  source_.handle_question_mark = true;
  for (const argwright_option *opt : options_)
    if (opt->short_name == '?') source_.handle_question_mark = false;
  bind_tables();
  bind_help_pointers();
  bind_field_tables();
  bind_clear_runs();
  fill_source_slots();
  std::ostringstream out;
  source_.generate_c_source(out, 0);
  for (std::string *slot : {&source_.custom_getopt, &source_.option_values, &source_.command_help})
    std::string().swap(*slot);
  text = out.str();
  return 0;
}

std::string CmdlineParserCreator::from_value_to_enum(const std::string &var_name, const std::string &value) {
  return var_name + "_arg_" + c_identifier(canonize_enum(value));
}

// ---------------------------------------------------------------------------------------
// The texts of the header's slots

// What a slot at a block place takes for the lines a fragment list wrote at indentation 0:
// the place writes its own line break after the text.
static std::string block_text(std::string written) {
  if (!written.empty() && written.back() == '\n') written.pop_back();
  return written;
}

// The enumeration of each option of the enumerated family: its stem and its constants. A
// value given twice, or two values that make the same constant, would declare a constant
// twice: later repeats are left out and the constants after them numbered.
void CmdlineParserCreator::bind_enums() {
  enums_.clear();
  for (size_t i = 0; i < options_.size(); ++i) {
    if (option_kind(options_[i]->kind).family != KindFamily::enumerated) continue;
    if (!options_[i]->accepted_values) ARGWRIGHT_BUG();
    std::string values;
    std::vector<std::string> seen;
    bool numbered = false;
    int index = 0;
    for (const std::string &constant : names_[i].enum_constants) {
      bool repeated = false;
      for (const std::string &s : seen) repeated = repeated || s == constant;
      if (repeated) {
        numbered = true;
      } else {
        if (!values.empty()) values += ", ";
        values += constant;
        if (index == 0)
          values += " = 0";
        else if (numbered)
          values += " = " + std::to_string(index);
        seen.push_back(constant);
      }
      ++index;
    }
    enums_.push_back({names_[i].stem, std::move(values)});
  }
  header_.has_enums = !enums_.empty();
  header_.enums_rows = enums_.size();
  header_.enums = [this](size_t r, header_gen_class::enums_row &row) {
    row.var = enums_[r].first;
    row.values = enums_[r].second;
  };
}

void CmdlineParserCreator::write_option_fields(const OptionSegment &segment, std::ostream &out) const {
  option_arg_gen_class fields;
  fields.fields_rows = segment.count;
  fields.fields = [&](size_t r, option_arg_gen_class::fields_row &field) {
    const size_t i = segment.first + r;
    const argwright_option &opt = *options_[i];
    field.name = *opt.var_name;
    field.enum_name = names_[i].stem;
    field.desc = *opt.description;
    const OptionKind &kind = option_kind(opt.kind);
    const char *type = kind.c_type;
    field.type = type ? type : "";
    if (opt.is_multiple && type) field.type += "*";
    field.orig_type = opt.is_multiple ? "char **" : "char *";
    field.is_flag = kind.family == KindFamily::flag;
    field.has_arg = kind.has_value_field();
    field.is_enum = kind.family == KindFamily::enumerated;
    field.multiple = opt.is_multiple;
    field.has_default = opt.default_value.has_value();
    field.default_value = opt.default_value.value_or("");
    field.flag_default_on = field.is_flag && opt.flag_default == 1;
    field.is_long_long = kind.long_long;
    field.long_long_fallback_type = opt.is_multiple ? "long*" : "long";
  };
  fields.generate_option_arg(out, 0);
}

void CmdlineParserCreator::write_option_given(const OptionSegment &segment, std::ostream &out) const {
  given_field_gen_class fields;
  fields.given_rows = segment.count;
  fields.given = [&](size_t r, given_field_gen_class::given_row &field) {
    const argwright_option &opt = *options_[segment.first + r];
    field.arg_name = *opt.var_name;
    field.long_opt = *opt.long_name;
    field.group = opt.is_multiple && opt.group_name;
  };
  fields.generate_given_field(out, 0);
}

template <typename Map>
static void write_counters(const Map &map, const char *kind, std::ostream &out) {
  group_counter_gen_class counters;
  counters.counter_kind = kind;
  std::vector<std::string> names;
  for (const auto &entry : map) names.push_back(group_identifier(entry.first));
  counters.counters_rows = names.size();
  counters.counters = [&names](size_t r, group_counter_gen_class::counters_row &row) { row.name = names[r]; };
  counters.generate_group_counter(out, 0);
}

template <typename Write>
static std::string written_text(Write write) {
  std::ostringstream out;
  write(out);
  return out.str();
}

void CmdlineParserCreator::fill_source_slots() {
  custom_getopt_gen_gen_class getopt_text;
  source_.custom_getopt =
      source_.include_getopt
          ? block_text(written_text([&](std::ostream &out) { getopt_text.generate_custom_getopt_gen(out, 0); }))
          : "";
  source_.option_values = option_values_text(false);
  source_.command_help = view_.has_commands() ? command_help_text() : "";
}

void CmdlineParserCreator::fill_header_slots() {
  const OptionSegment &program = segments_.front();
  bind_enums();
  header_.option_arg = block_text(written_text([&](std::ostream &out) { write_option_fields(program, out); }));
  header_.option_given = block_text(written_text([&](std::ostream &out) {
    write_option_given(program, out);
    if (settings_.unnamed_options) unnamed_inputs_gen_class().generate_unnamed_inputs(out, 0);
  }));
  header_.group_counters =
      block_text(written_text([&](std::ostream &out) { write_counters(view_.groups(), "group", out); }));
  header_.mode_counters =
      block_text(written_text([&](std::ostream &out) { write_counters(view_.modes(), "mode", out); }));
  header_.option_values_decl = option_values_text(true);
  // The structure of each command's options, which the program's structure holds: its
  // fields, counters and group and mode counters.
  command_fields_.clear();
  for (size_t s = 1; s < segments_.size(); ++s) {
    const OptionSegment &segment = segments_[s];
    command_fields_.push_back(block_text(written_text([&](std::ostream &out) {
      write_option_fields(segment, out);
      write_option_given(segment, out);
      write_counters(segment.view.groups(), "group", out);
      write_counters(segment.view.modes(), "mode", out);
    })));
  }
}

std::string CmdlineParserCreator::option_values_text(bool declaration) const {
  std::ostringstream out;
  bool written = false;
  option_values_gen_class list;
  list.declaration = declaration;
  for (size_t i = 0; i < options_.size(); ++i) {
    const argwright_option &opt = *options_[i];
    if (!opt.accepted_values) continue;
    list.name = names_[i].values;
    list.long_name = names_[i].long_comment;
    std::vector<const std::string *> values;
    if (!declaration)
      for (const std::string &value : *opt.accepted_values) values.push_back(&value);
    list.values_rows = values.size();
    list.values = [&](size_t r, option_values_gen_class::values_row &row) { row.text = *values[r]; };
    list.generate_option_values(out, 0);
    written = true;
  }
  if (written) out << "\n";
  return block_text(out.str());
}
