// The source file's validity checks: groups, modes, required options, occurrences, dependencies.
#include <set>
#include <sstream>

#include "argsdef.h"
#include "bug.h"
#include "check_modes.h"
#include "dependant_option.h"
#include "globals.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_utils.h"
#include "group_option.h"
#include "required_option.h"

void CmdlineParserCreator::generate_handle_group(std::ostream &out, unsigned indent) {
  group_option_gen_class test;
  for (const auto &group : argwright_groups) {
    out << std::string(indent, ' ');
    test.comparison_rule = "> 1";
    test.group_name = format_text(literal_text(group.first));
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
      if (!opt->is_required && !opt->is_multiple) continue;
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
        test.option_descr = option_description_text(*opt);
        test.generate_required_option(block.stream(), indent);
      }
    }
  }
  group_option_gen_class test;
  for (const auto &group : argwright_groups) {
    if (!group.second.is_required) continue;
    out << std::string(indent, ' ');
    test.comparison_rule = "== 0";
    test.group_name = format_text(literal_text(group.first));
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
    for (const auto &other : argwright_options)
      if (other->long_name == *opt->depends_on) target = other.get();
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

bool writes_mode_checks() {
  std::set<std::string> modes_with_options;
  for (const auto &opt : argwright_options)
    if (opt->mode_name) modes_with_options.insert(*opt->mode_name);
  return argwright_modes.size() >= 2 && modes_with_options.size() >= 2;
}

void CmdlineParserCreator::generate_check_modes(std::ostream &out, unsigned indent) {
  if (!writes_mode_checks()) return;
  BlockWriter block(out, indent);
  block.stream() << "\n" << std::string(indent, ' ');
  const ModeOptionMap &modes = getModeOptionMap();
  check_modes_gen_class test;
  for (auto first = modes.begin(); first != modes.end(); ++first) {
    for (auto second = std::next(first); second != modes.end(); ++second) {
      auto fields = [](const ModeOptionMap::mapped_type &list, std::string &given, std::string &names) {
        given.clear();
        names.clear();
        // The counters are unsigned; the check reads them as int (a C++ brace list must
        // not narrow them).
        for (const auto &pair : list) {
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
