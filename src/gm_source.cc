// The source file's callbacks: structure lifecycle, option dispatch, multiple options,
// validity checks and saving.
#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "check_modes.h"
#include "clear_arg.h"
#include "clear_given.h"
#include "dependant_option.h"
#include "file_save.h"
#include "file_save_multiple.h"
#include "free_list.h"
#include "free_multiple.h"
#include "free_string.h"
#include "generic_option.h"
#include "globals.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_utils.h"
#include "group_option.h"
#include "handle_help.h"
#include "handle_version.h"
#include "init_args_info.h"
#include "multiple_fill_array.h"
#include "multiple_opt_list.h"
#include "required_option.h"
#include "reset_group.h"
#include "update_given.h"

namespace {

// Writes the C code of a generated parser piece by piece. The generators walk argwright_options,
// argwright_groups or argwright_modes, fill the fields of a template object and have it print to
// the given stream. Tests on kind and is_multiple decide which options get a statement, and they
// must agree between generators, since one declares the lists that others fill or free. Template
// objects are reused across a loop, so a field that varies has to be set on each round. Names from
// the description pass through group_identifier before they enter an identifier, and through
// format_text where a message needs it.
std::string group_identifier(const std::string &name) { return c_identifier(canonize_name(name)); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Structure lifecycle

void CmdlineParserCreator::generate_given_init(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  clear_given_gen_class line;
  line.arg_struct = "args_info";
  for (const auto &opt : argwright_options) {
    // The indentation is written here, so the template is called with an indent of 0; passing
    // indent as well would shift the line twice.
    out << indentation;
    line.var_arg = *opt->var_name;
    // Set only when the option is both multiple and in a group, unlike generate_reset_groups,
    // where the group is already known.
    line.group = opt->is_multiple && opt->group_name;
    line.generate_clear_given(out, 0);
  }
  generate_counter_init(argwright_groups, out, indent);
  generate_counter_init(argwright_modes, out, indent);
}

// The two maps differ in their value type but only the keys are used, so one template serves both.
// A key that becomes the identifier net gives "args_info->net_group_counter = 0 ;" for kind
// "group". The identifier must be built as in the checks that read the counter, or the generated
// code names a field that does not match.
template <typename Map>
static void write_counter_init(const Map &map, const char *kind, std::ostream &out, unsigned indent) {
  for (const auto &entry : map)
    out << std::string(indent, ' ') << "args_info->" << group_identifier(entry.first) << "_" << kind
        << "_counter = 0 ;\n";
}

void CmdlineParserCreator::generate_counter_init(const std::map<std::string, Group> &groups, std::ostream &out,
                                                 unsigned indent) {
  write_counter_init(groups, "group", out, indent);
}

void CmdlineParserCreator::generate_counter_init(const std::map<std::string, Mode> &modes, std::ostream &out,
                                                 unsigned indent) {
  write_counter_init(modes, "mode", out, indent);
}

void CmdlineParserCreator::generate_clear_arg(std::ostream &out, unsigned indent) {
  clear_arg_gen_class line;
  for (const auto &opt : argwright_options) {
    if (opt->kind == ARG_NO) continue;
    line.name = *opt->var_name;
    // These are the values for a multiple option or a number without a default. They are set again
    // for each option because line outlives the round: without that, the "flag" suffix of one
    // option would carry over to the next.
    line.suffix = "arg";
    line.value = "NULL";
    line.has_orig = opt->kind != ARG_FLAG;
    line.has_arg = false;
    // Tested first, so a multiple option starts as NULL whatever its kind or default; its default
    // is handed to generate_multiple_fill_array instead.
    if (opt->is_multiple) {
      line.has_arg = true;
    } else if (opt->kind == ARG_FLAG) {
      line.has_arg = true;
      line.suffix = "flag";
      line.value = opt->flag_default == 1 ? "1" : "0";
    } else if (opt->kind == ARG_STRING || opt->kind == ARG_ENUM) {
      // A string or enum field is assigned even without a default: a string keeps NULL, an enum
      // gets its own __NULL constant. With a default, a string's value is an argwright_strdup
      // call, so the field holds a copy that can be freed.
      line.has_arg = true;
      if (opt->default_value) line.value = default_value_expression(*opt, parser_name_);
      else if (opt->kind == ARG_ENUM) line.value = *opt->var_name + "__NULL";
    } else if (opt->default_value) {
      // A number is assigned only when it has a default; without one has_arg stays false.
      line.has_arg = true;
      line.value = default_value_expression(*opt, parser_name_);
    }
    line.generate_clear_arg(out, indent);
  }
}

void CmdlineParserCreator::generate_init_args_info(std::ostream &out, unsigned indent) {
  // Every help pointer points at its option's own line of the array the program keeps
  // (null for an option that array does not show).
  std::vector<int> line_index;
  std::string array = arg_struct_name_ + "_help";
  // Details are tested before hidden options, so the detailed array is used when both exist. The
  // arguments of build_help_list and the array name must change together, since line_index holds
  // positions in the array that is named.
  if (c_source_gen_class::has_details) {
    build_help_list(true, true, &line_index);
    array = arg_struct_name_ + "_detailed_help";
  } else if (c_source_gen_class::has_hidden) {
    build_help_list(true, false, &line_index);
    array = arg_struct_name_ + "_full_help";
  } else {
    build_help_list(false, false, &line_index);
  }
  init_args_info_gen_class line;
  line.help_strings = array;
  size_t i = 0;
  for (const auto &opt : argwright_options) {
    // Entries are read in step with argwright_options, so line_index needs one per option, in the
    // same order, including options that are not shown.
    int index = line_index[i++];
    // A negative index means that the array has no line for the option; the empty text tells the
    // template so.
    line.num = index < 0 ? "" : std::to_string(index);
    line.var_arg = *opt->var_name;
    line.multiple = opt->is_multiple;
    // An absent bound comes out as "0".
    line.min = bound_text(opt->min_occurrences);
    line.max = bound_text(opt->max_occurrences);
    line.generate_init_args_info(out, indent);
  }
}

void CmdlineParserCreator::free_option(const argwright_option &opt, std::ostream &out, unsigned indent) {
  // These two kinds have no value or original text to free. The test sits here so that
  // generate_free and generate_reset_groups, which both call this for any option, need none of
  // their own.
  if (opt.kind == ARG_NO || opt.kind == ARG_FLAG) return;
  if (opt.is_multiple) {
    free_multiple_gen_class statement;
    statement.structure = "args_info";
    statement.opt_var = *opt.var_name;
    statement.has_string_type = opt.kind == ARG_STRING;
    statement.generate_free_multiple(out, indent);
  } else {
    free_string_gen_class statement;
    statement.structure = "args_info";
    statement.opt_var = *opt.var_name;
    statement.has_string_type = opt.kind == ARG_STRING;
    statement.generate_free_string(out, indent);
  }
}

void CmdlineParserCreator::generate_free(std::ostream &out, unsigned indent) {
  BlockWriter block(out, indent);
  for (const auto &opt : argwright_options) free_option(*opt, block.stream(), indent);
}

void CmdlineParserCreator::generate_reset_groups(std::ostream &out, unsigned) {
  for (const auto &group : argwright_groups) {
    // The statements are collected first, because whether the group has an option at all, and so
    // whether anything is written, is known only after the loop.
    std::ostringstream body;
    clear_given_gen_class line;
    line.arg_struct = "args_info";
    bool any = false;
    for (const auto &opt : argwright_options) {
      // An option without a group compares unequal to every name and is skipped.
      if (opt->group_name != group.first) continue;
      any = true;
      // The arrays are freed while their counter still says how many elements they hold.
      free_option(*opt, body, 0);
      line.var_arg = *opt->var_name;
      line.group = opt->is_multiple;
      line.generate_clear_given(body, 0);
    }
    // A group that no option belongs to gets no reset code.
    if (!any) continue;
    reset_group_gen_class reset;
    reset.args_info = arg_struct_name_;
    reset.name = group_identifier(group.first);
    reset.body = body.str();
    reset.generate_reset_group(out, 0);
  }
}

// ---------------------------------------------------------------------------------------
// Option dispatch

void CmdlineParserCreator::generate_long_option_struct(std::ostream &out, unsigned indent) {
  const std::string indentation(indent, ' ');
  for (const auto &opt : argwright_options) {
    // The argument modes of getopt_long: 0 for none, 1 for required, 2 for optional. The same
    // three cases appear in generate_getopt_string as no colon, one and two, and the two must
    // agree, or the short and long form of an option would parse differently.
    int mode = opt->kind == ARG_NO || opt->kind == ARG_FLAG ? 0 : opt->arg_optional ? 2 : 1;
    // With a NULL flag pointer, getopt_long returns the last field: the short letter, or 0.
    // Options with only a long name therefore share the value 0 and have to be told apart by name.
    out << indentation << "{ \"" << *opt->long_name << "\",\t" << mode << ", NULL, ";
    if (opt->short_name) out << "'" << opt->short_name << "'";
    else out << "0";
    out << " },\n";
  }
}

std::string CmdlineParserCreator::generate_getopt_string() {
  std::string text;
  for (const auto &opt : argwright_options) {
    // Options with only a long name have no place in this string. For a letter o the result is "o"
    // without an argument, "o:" with a required one and "o::" with an optional one.
    if (!opt->short_name) continue;
    text += opt->short_name;
    if (opt->kind != ARG_NO && opt->kind != ARG_FLAG) {
      text += ':';
      if (opt->arg_optional) text += ':';
    }
  }
  return text;
}

// Captures what generate_list_free prints, so that it can be placed inside the early exit of a
// help or version branch. It is empty when there are no multiple options.
std::string CmdlineParserCreator::help_list_free_text() {
  std::ostringstream text;
  generate_list_free(text, 0);
  return text.str();
}

// Runs once for the options with a short letter and once for those without, as has_short says.
// Help and version options get their own template unless its handling is turned off; the rest, and
// those with handling turned off, get a generic branch.
void CmdlineParserCreator::handle_options(std::ostream &out, unsigned indent, bool has_short) {
  const std::string indentation(indent, ' ');
  handle_question_mark = true;
  bool wrote_generic = false;
  generic_option_gen_class branch;
  for (const auto &opt : argwright_options) {
    // Checked before the filter below, so both passes look at every option and reach the same
    // answer; after the filter, the pass for long names would set the member back to true.
    if (opt->short_name == '?') handle_question_mark = false;
    if (has_short != (opt->short_name != 0)) continue;
    // In the long-name pass, the branches after the first generic one continue an else chain, so
    // they get no indentation here.
    if (has_short || !wrote_generic) out << indentation;

    const std::string &name = *opt->long_name;
    const bool is_help = !no_help_ && (name == "help" || name == "full-help" || name == "detailed-help");
    const bool is_version = !no_version_ && name == "version";
    if (is_help && !no_handle_help_) {
      handle_help_gen_class help;
      help.parser_name = parser_name_;
      help.full_help = name == "full-help";
      help.detailed_help = name == "detailed-help";
      help.short_opt = opt->short_name == 'h';
      help.generate_handle_help(out, indent);
      out << "\n\n";
      // Leaves wrote_generic untouched: a generic branch that follows only such branches still
      // starts without "else".
      continue;
    }
    if (is_version && !no_handle_version_) {
      handle_version_gen_class version;
      version.parser_name = parser_name_;
      version.short_opt = opt->short_name == 'V';
      version.generate_handle_version(out, indent);
      out << "\n\n";
      continue;
    }

    branch.arg_type = arg_type_constants[opt->kind];
    branch.default_value = opt->default_value ? "\"" + *opt->default_value + "\"" : "0";
    branch.final_instructions = "";
    // For three generic options with only long names, the first gets "" and the other two "else ".
    // Branches for short letters are never chained.
    branch.gen_else = !has_short && wrote_generic ? "else " : "";
    // The group wins if an option has both a group and a mode.
    branch.group_var_name = opt->group_name  ? group_identifier(*opt->group_name)
                            : opt->mode_name ? group_identifier(*opt->mode_name)
                                             : "";
    branch.has_short_option = has_short;
    branch.long_option = name;
    branch.multiple = opt->is_multiple;
    branch.option_comment = comment_text(*opt->description);
    branch.option_has_group = opt->group_name.has_value();
    branch.option_has_mode = opt->mode_name.has_value();
    branch.option_has_type = opt->kind != ARG_NO;
    branch.option_var_name = *opt->var_name;
    branch.possible_values = opt->accepted_values ? parser_name_ + "_" + *opt->var_name + "_values" : "0";
    branch.short_option = opt->short_name ? std::string(1, opt->short_name) : "-";
    // Occurrences of a multiple option are gathered in its temporary list, the one declared by
    // generate_list_def; a single option writes straight to the structure.
    branch.structure = opt->is_multiple ? *opt->var_name + "_list" : "args_info";
    if (is_help || is_version) {
      // Returning early: the temporary lists of multiple options are freed first.
      branch.final_instructions = help_list_free_text() + parser_name_ + "_free (&local_args_info);\nreturn 0;";
      branch.option_comment = is_version                ? "Print version and exit"
                              : name == "full-help"     ? "Print help, including hidden options, and exit"
                              : name == "detailed-help" ? "Print help, including all details and hidden options, and exit"
                                                        : "Print help and exit";
    }
    branch.generate_generic_option(out, indent);
    if (has_short) out << "\n";
    wrote_generic = true;
  }
  // One break serves the whole else chain, and none is written when this pass produced no generic
  // branch.
  if (!has_short && wrote_generic) {
    generateBreak(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_handle_option(std::ostream &out, unsigned indent) {
  handle_options(out, indent, true);
}

void CmdlineParserCreator::generate_handle_no_short_option(std::ostream &out, unsigned indent) {
  handle_options(out, indent, false);
}

// ---------------------------------------------------------------------------------------
// Multiple options

void CmdlineParserCreator::generate_list_def(std::ostream &out, unsigned indent) {
  multiple_opt_list_gen_class list;
  for (const auto &opt : argwright_options) {
    // The same test stands in generate_multiple_fill_array and generate_list_free. A change to one
    // needs the others, or code would use a list that was not declared or leave one unfreed.
    if (!opt->is_multiple || opt->kind == ARG_NO) continue;
    out << std::string(indent, ' ');
    list.arg_name = *opt->var_name;
    list.generate_multiple_opt_list(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_multiple_fill_array(std::ostream &out, unsigned indent) {
  multiple_fill_array_gen_class fill;
  for (const auto &opt : argwright_options) {
    if (!opt->is_multiple || opt->kind == ARG_NO) continue;
    out << std::string(indent, ' ');
    fill.option_var_name = *opt->var_name;
    fill.arg_type = arg_type_constants[opt->kind];
    fill.type = arg_types_names[opt->kind];
    fill.has_default = opt->default_value.has_value();
    // Only a placeholder; has_default tells it from a real default of 0.
    fill.default_value = "0";
    if (opt->default_value) {
      // A plain literal, not the argwright_strdup call that default_value_expression gives for a
      // string.
      if (opt->kind == ARG_STRING) fill.default_value = "\"" + *opt->default_value + "\"";
      else fill.default_value = default_value_expression(*opt, parser_name_);
    }
    fill.generate_multiple_fill_array(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_update_multiple_given(std::ostream &out, unsigned indent) {
  if (!has_multiple_options()) return;
  BlockWriter block(out, indent);
  block.stream() << "\n" << std::string(indent, ' ');
  update_given_gen_class update;
  for (const auto &opt : argwright_options) {
    // Options of kind ARG_NO are kept here, though they have no list: their occurrences are still
    // counted.
    if (!opt->is_multiple) continue;
    update.option_var_name = *opt->var_name;
    update.generate_update_given(block.stream(), indent);
  }
}

void CmdlineParserCreator::generate_list_free(std::ostream &out, unsigned indent) {
  // Returns before anything is printed, which keeps help_list_free_text empty for a parser without
  // multiple options.
  if (!has_multiple_options()) return;
  BlockWriter block(out, indent);
  free_list_gen_class statement;
  for (const auto &opt : argwright_options) {
    if (!opt->is_multiple || opt->kind == ARG_NO) continue;
    statement.list_name = *opt->var_name;
    statement.string_list = opt->kind == ARG_STRING;
    statement.generate_free_list(block.stream(), indent);
  }
}

// ---------------------------------------------------------------------------------------
// Validity checks

void CmdlineParserCreator::generate_handle_group(std::ostream &out, unsigned indent) {
  group_option_gen_class test;
  for (const auto &group : argwright_groups) {
    out << std::string(indent, ' ');
    // Catches two or more options of one group. Whether the group is required changes only the
    // wording here; that none was given is tested in generate_handle_required with "== 0".
    test.comparison_rule = "> 1";
    // The name goes into a format, so a group called "50%" is passed as "50%%".
    test.group_name = format_text(group.first);
    test.group_var_name = group_identifier(group.first);
    test.number_required = group.second.is_required ? "One" : "At most one";
    test.package_var_name = "argv[0]";
    test.generate_group_option(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_handle_required(std::ostream &out, unsigned indent) {
  {
    BlockWriter block(out, indent);
    required_option_gen_class test;
    test.package_var_name = "prog_name";
    for (const auto &opt : argwright_options) {
      // An option that is both required and multiple passes this test and gets two checks below:
      // one for its presence, one for its number of occurrences. One that is only multiple gets
      // the second alone.
      if (!opt->is_required && !opt->is_multiple) continue;
      // For an option of a mode, the check is preceded by a test of the mode's counter, so it
      // applies only once an option of that mode was given.
      test.mode_condition =
          opt->mode_name ? "args_info->" + group_identifier(*opt->mode_name) + "_mode_counter && " : "";
      test.option_var_name = *opt->var_name;
      if (opt->is_required) {
        test.checkrange = false;
        test.option_descr = format_text(option_description_text(*opt));
        test.generate_required_option(block.stream(), indent);
      }
      if (opt->is_multiple) {
        test.checkrange = true;
        // Unlike the description above, this one is passed without doubling '%'.
        test.option_descr = option_description_text(*opt);
        test.generate_required_option(block.stream(), indent);
      }
    }
  }
  group_option_gen_class test;
  for (const auto &group : argwright_groups) {
    // Optional groups may be left out entirely, so they get no test for a count of 0.
    if (!group.second.is_required) continue;
    out << std::string(indent, ' ');
    test.comparison_rule = "== 0";
    test.group_name = format_text(group.first);
    test.group_var_name = group_identifier(group.first);
    test.number_required = "One";
    test.package_var_name = "prog_name";
    test.generate_group_option(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_handle_dependencies(std::ostream &out, unsigned indent) {
  dependant_option_gen_class test;
  for (const auto &opt : argwright_options) {
    if (!opt->depends_on) continue;
    const argwright_option *target = nullptr;
    // The dependency is stored as a long name, while the generated test needs the variable name,
    // so the option itself has to be looked up.
    for (const auto &other : argwright_options)
      if (other->long_name == *opt->depends_on) target = other.get();
    // The target is dereferenced below, so a name that matches no option must not get past this
    // point.
    if (!target) ARGWRIGHT_BUG();
    out << std::string(indent, ' ');
    test.dep_option = *target->var_name;
    test.dep_option_descr = format_text(*opt->depends_on);
    test.option_descr = format_text(option_description_text(*opt));
    test.option_var_name = *opt->var_name;
    test.package_var_name = "prog_name";
    test.generate_dependant_option(out, indent);
    out << "\n";
  }
}

void CmdlineParserCreator::generate_check_modes(std::ostream &out, unsigned indent) {
  // Modes can only conflict in pairs, so fewer than two need no check.
  if (argwright_modes.size() < 2) return;
  BlockWriter block(out, indent);
  block.stream() << "\n" << std::string(indent, ' ');
  const ModeOptionMap &modes = getModeOptionMap();
  check_modes_gen_class test;
  for (auto first = modes.begin(); first != modes.end(); ++first) {
    // Starting after first yields each pair once and never a mode with itself: modes a, b and c
    // give a-b, a-c and b-c.
    for (auto second = std::next(first); second != modes.end(); ++second) {
      auto fields = [](const ModeOptionMap::mapped_type &list, std::string &given, std::string &names) {
        // Both strings belong to the reused template object and are appended to below; without
        // clearing, the options of earlier pairs would pile up.
        given.clear();
        names.clear();
        // The counters are unsigned; the check reads them as int (a C++ brace list must
        // not narrow them).
        for (const auto &pair : list) {
          // Every entry ends in a comma, the last one too: fields x and y give "(int) x, (int) y,
          // ". Both lists are built in the same loop, so the name at a position belongs to the
          // field at that position.
          given += "(int) " + pair.first + ", ";
          names += pair.second + ", ";
        }
      };
      test.mode1_name = group_identifier(first->first);
      test.mode2_name = group_identifier(second->first);
      fields(first->second, test.mode1_given_fields, test.mode1_options);
      fields(second->second, test.mode2_given_fields, test.mode2_options);
      test.generate_check_modes(block.stream(), indent);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Saving

void CmdlineParserCreator::generate_file_save_loop(std::ostream &out, unsigned indent) {
  BlockWriter block(out, indent);
  file_save_gen_class single;
  file_save_multiple_gen_class multiple;
  for (const auto &opt : argwright_options) {
    // "0" stands for an option without a fixed set of accepted values; otherwise the parser's
    // array of them is named.
    const std::string values = opt->accepted_values ? parser_name_ + "_" + *opt->var_name + "_values" : "0";
    if (opt->is_multiple) {
      multiple.opt_name = *opt->long_name;
      multiple.opt_var = *opt->var_name;
      multiple.values = values;
      // A multiple option of kind ARG_NO can be repeated but has no values to save.
      multiple.has_arg = opt->kind != ARG_NO;
      multiple.generate_file_save_multiple(block.stream(), indent);
    } else {
      single.opt_name = *opt->long_name;
      single.given = *opt->var_name + "_given";
      single.values = values;
      // The _orig field is named rather than the converted value; flags and options of kind ARG_NO
      // have no such text, so arg is empty.
      single.arg = opt->kind == ARG_NO || opt->kind == ARG_FLAG ? "" : *opt->var_name + "_orig";
      single.generate_file_save(block.stream(), indent);
    }
  }
}
