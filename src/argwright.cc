// Entry, run sequence, registry operations and option checks.
#include "argwright.h"

#include <getopt.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "argsdef.h"
#include "bug.h"
#include "cmdline.h"
#include "copyright.h"
#include "gm.h"
#include "gm_private.h"
#include "gm_utils.h"
#include "memory.h"
#include "parser.h"
#include "scanner.h"

bool argwright_cmdline_no_help = false;
bool argwright_cmdline_no_version = false;

// ---------------------------------------------------------------------------------------
// Registry operations

int argwright_define_package(const std::string &text) {
  argwright_package = text;
  return 0;
}

int argwright_define_version(const std::string &text) {
  argwright_version = text;
  return 0;
}

int argwright_define_purpose(const std::string &text) {
  argwright_purpose = text;
  return 0;
}

int argwright_define_description(const std::string &text) {
  argwright_description = text;
  return 0;
}

int argwright_define_usage(const std::string &text) {
  argwright_usage = text;
  return 0;
}

int argwright_define_versiontext(const std::string &text) {
  argwright_versiontext = text;
  return 0;
}

int argwright_add_group(const std::string &name, const opt_text &description, int required) {
  Group group;
  group.description = description.value_or("");
  group.is_required = required != 0;
  return argwright_groups.emplace(name, group).second ? 0 : 1;
}

int argwright_add_mode(const std::string &name, const opt_text &description) {
  Mode mode;
  mode.description = description.value_or("");
  return argwright_modes.emplace(name, mode).second ? 0 : 1;
}

void argwright_set_section(const std::string &name, const opt_text &description) {
  current_section = name;
  current_section_desc = description;
}

void argwright_set_text(const opt_text &text) {
  if (!text) {
    current_text.reset();
  } else if (current_text) {
    *current_text += *text;
  } else {
    current_text = text;
  }
}

void argwright_set_args(const opt_text &text) { current_args = text; }

// ---------------------------------------------------------------------------------------
// The clash index. The list is searched from the front and the first clashing record decides;
// remembering each name's and letter's position in the list gives the same answer without a
// walk. Appended records get increasing positions, records put at the front decreasing ones.

namespace {

struct OptionIndex {
  std::unordered_map<std::string, long> long_names;
  std::array<long, 256> letters;
  bool letter_used[256] = {};
  long next_back = 0;
  long next_front = -1;

  void add(const argwright_option &opt, long position) {
    if (opt.long_name) long_names.emplace(*opt.long_name, position);
    unsigned char letter = static_cast<unsigned char>(opt.short_name);
    if (letter != 0 && !letter_used[letter]) {
      letter_used[letter] = true;
      letters[letter] = position;
    }
  }
};

OptionIndex option_index;

}  // namespace

int argwright_has_option(const std::string &long_name, char short_name) {
  auto by_name = option_index.long_names.find(long_name);
  unsigned char letter = static_cast<unsigned char>(short_name);
  bool by_letter = letter != 0 && option_index.letter_used[letter];
  if (by_name != option_index.long_names.end() && (!by_letter || by_name->second <= option_index.letters[letter]))
    return ARGWRIGHT_REQ_LONG_OPTION;
  return by_letter ? ARGWRIGHT_REQ_SHORT_OPTION : 0;
}

int argwright_has_option(const argwright_option &opt) {
  return argwright_has_option(opt.long_name.value_or(""), opt.short_name);
}

int argwright_add_option(std::unique_ptr<argwright_option> &opt) {
  if (int rc = argwright_has_option(*opt); rc != 0) return rc;
  option_index.add(*opt, option_index.next_back++);
  argwright_options.push_back(std::move(opt));
  return 0;
}

void argwright_insert_option_front(std::unique_ptr<argwright_option> opt) {
  option_index.add(*opt, option_index.next_front--);
  argwright_options.push_front(std::move(opt));
}

// ---------------------------------------------------------------------------------------
// Option creation and checks

bool check_numeric_validity(const std::string &value, int kind) {
  const char *text = value.c_str();
  char *end = nullptr;
  switch (kind) {
    case ARG_INT:
    case ARG_SHORT:
    case ARG_LONG:
    case ARG_LONGLONG:
      errno = 0;
      std::strtol(text, &end, 0);
      return *end == '\0';
    case ARG_FLOAT:
    case ARG_DOUBLE:
    case ARG_LONGDOUBLE:
      std::strtod(text, &end);
      return *end == '\0';
    default:
      return true;
  }
}

bool check_values(const AcceptedValues &values, int kind) {
  for (const std::string &value : values)
    if (!check_numeric_validity(value, kind)) return false;
  return true;
}

static bool help_is_automatic() {
  return !argwright_cmdline_no_help && !(current_args && current_args->find("--no-help") != std::string::npos);
}

static bool version_is_automatic() {
  return !argwright_cmdline_no_version &&
         !(current_args && current_args->find("--no-version") != std::string::npos);
}

int argwright_check_option(argwright_option &opt, bool groupoption, bool modeoption) {
  if (!opt.long_name || opt.long_name->empty() || !opt.description) return ARGWRIGHT_BUG_FOUND;

  if (*opt.long_name == "help" && help_is_automatic()) return ARGWRIGHT_HELP_REDEFINED;
  if (*opt.long_name == "version" && version_is_automatic()) return ARGWRIGHT_VERSION_REDEFINED;

  opt.section_name = current_section;
  opt.section_description = current_section_desc;

  opt.leading_text = current_text;
  argwright_set_text(std::nullopt);

  if (opt.group_name) {
    if (!groupoption) return ARGWRIGHT_GROUP_NOT_GROUPOPTION;
    opt.is_required = 0;
    opt.required_explicit = true;
    auto group = argwright_groups.find(*opt.group_name);
    if (group == argwright_groups.end()) return ARGWRIGHT_GROUP_UNDEFINED;
    opt.group_description = group->second.description;
  } else if (groupoption) {
    return ARGWRIGHT_MISSING_GROUP;
  }

  if (opt.mode_name) {
    if (!modeoption) return ARGWRIGHT_MODE_NOT_MODEOPTION;
    auto mode = argwright_modes.find(*opt.mode_name);
    if (mode == argwright_modes.end()) return ARGWRIGHT_MODE_UNDEFINED;
    opt.mode_description = mode->second.description;
  } else if (modeoption) {
    return ARGWRIGHT_MISSING_MODE;
  }

  if (opt.group_name && opt.mode_name) return ARGWRIGHT_BUG_FOUND;

  if (opt.kind == ARG_FLAG) {
    if (opt.flag_default < 0) return ARGWRIGHT_NOT_GIVEN_FLAG_DEFAULT;
    if (opt.default_value || opt.is_multiple || opt.arg_optional || opt.type_label || opt.accepted_values ||
        opt.required_explicit)
      return ARGWRIGHT_NOT_REQUESTED_TYPE;
    opt.is_required = 0;
    opt.required_explicit = true;
  } else if (opt.flag_default >= 0) {
    return ARGWRIGHT_NOT_REQUESTED_TYPE;
  }

  if (opt.kind == ARG_ENUM && !opt.accepted_values) return ARGWRIGHT_NOT_VALID_SPECIFICATION;
  if (opt.accepted_values && opt.kind == ARG_NO) opt.kind = ARG_STRING;

  opt.has_default = opt.default_value ? 1 : 0;
  if (opt.default_value) {
    if (!check_numeric_validity(*opt.default_value, opt.kind)) return ARGWRIGHT_INVALID_DEFAULT_VALUE;
    if (opt.accepted_values && !opt.accepted_values->contains(*opt.default_value))
      return ARGWRIGHT_INVALID_DEFAULT_VALUE;
  }

  if (opt.accepted_values && !check_values(*opt.accepted_values, opt.kind)) return ARGWRIGHT_INVALID_NUMERIC_VALUE;

  // An option without an argument stores nothing, so a default given to it (a type word
  // forgotten, most likely) has no effect.
  if (opt.kind == ARG_NO && opt.default_value)
    yyerror(opt, "warning: option '" + *opt.long_name + "' takes no argument: its default value is ignored");

  // Names, values and labels go into C string literals and option tables as they are; a line
  // break (which help texts turn into an escape) would end the literal.
  auto has_line_break = [](const opt_text &text) {
    return text && text->find_first_of("\r\n") != std::string::npos;
  };
  if (has_line_break(opt.long_name) || has_line_break(opt.type_label) || has_line_break(opt.default_value) ||
      has_line_break(opt.group_name) || has_line_break(opt.mode_name))
    return ARGWRIGHT_LINE_BREAK;
  if (opt.accepted_values)
    for (const std::string &value : *opt.accepted_values)
      if (has_line_break(value)) return ARGWRIGHT_LINE_BREAK;

  opt.var_name.reset();
  return 0;
}

int argwright_create_option(std::unique_ptr<argwright_option> &out, const opt_text &long_name, char short_name,
                            const opt_text &description, int kind, int flag_default, int required,
                            const opt_text &default_value, const opt_text &group_value, const opt_text &mode_value,
                            const opt_text &type_label, std::unique_ptr<AcceptedValues> accepted_values,
                            int multiple, int argoptional) {
  if (!long_name || long_name->empty() || !description) return ARGWRIGHT_BUG_FOUND;

  out = std::make_unique<argwright_option>();
  argwright_option &opt = *out;
  opt.required_explicit = true;
  opt.long_name = long_name;
  opt.description = description;
  opt.short_name = short_name == '-' ? 0 : short_name;
  opt.kind = kind;
  opt.flag_default = flag_default;
  opt.is_required = required;
  opt.is_multiple = multiple != 0;
  opt.arg_optional = argoptional != 0;
  opt.type_label = type_label;
  opt.section_name = current_section;
  opt.section_description = current_section_desc;

  if (group_value) {
    opt.group_name = group_value;
    opt.is_required = 0;
    auto group = argwright_groups.find(*group_value);
    if (group == argwright_groups.end()) return ARGWRIGHT_GROUP_UNDEFINED;
    opt.group_description = group->second.description;
  }
  if (mode_value) {
    opt.mode_name = mode_value;
    auto mode = argwright_modes.find(*mode_value);
    if (mode == argwright_modes.end()) return ARGWRIGHT_MODE_UNDEFINED;
    opt.mode_description = mode->second.description;
  }
  if (group_value && mode_value) return ARGWRIGHT_BUG_FOUND;

  opt.accepted_values = std::move(accepted_values);
  if (opt.accepted_values && opt.kind == ARG_NO) opt.kind = ARG_STRING;

  opt.has_default = default_value ? 1 : 0;
  if (default_value) {
    opt.default_value = default_value;
    if (!check_numeric_validity(*default_value, opt.kind)) {
      out.reset();
      return ARGWRIGHT_INVALID_DEFAULT_VALUE;
    }
    if (opt.accepted_values && !opt.accepted_values->contains(*default_value))
      return ARGWRIGHT_INVALID_DEFAULT_VALUE;
  }
  if (opt.accepted_values && !check_values(*opt.accepted_values, opt.kind)) return ARGWRIGHT_INVALID_NUMERIC_VALUE;

  opt.var_name.reset();
  return 0;
}

bool check_dependencies() {
  bool sound = true;
  for (const auto &opt : argwright_options) {
    if (!opt->depends_on) continue;
    if (*opt->depends_on == opt->long_name) {
      yyerror(*opt, "option depends on itself");
      sound = false;
      continue;
    }
    bool found = false;
    for (const auto &other : argwright_options)
      if (other->long_name == *opt->depends_on) {
        found = true;
        break;
      }
    if (!found) {
      yyerror(*opt, "option depends on undefined option");
      sound = false;
    }
  }
  return sound;
}

void set_default_required_prop(argwright_option &opt) {
  if (!opt.required_explicit) opt.is_required = default_to_optional ? 0 : 1;
}

void set_default_required_properties() {
  for (auto &opt : argwright_options) set_default_required_prop(*opt);
}

void canonize_var(argwright_option &opt) {
  std::string name = opt.long_name.value_or("");
  for (char &c : name)
    if (c == '-' || c == '.') c = '_';
  // The stem starts every field name, so it must be a whole C identifier.
  name = c_identifier(name);
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name.insert(0, "_");
  opt.var_name = name;
}

int canonize_vars() {
  for (auto &opt : argwright_options) canonize_var(*opt);
  return 0;
}

void argwright_free() {
  argwright_options.clear();
  argwright_groups.clear();
  argwright_modes.clear();
  option_index = OptionIndex();
  for (opt_text *text : {&argwright_package, &argwright_version, &argwright_purpose, &argwright_description,
                         &argwright_usage, &argwright_versiontext, &argwright_input_filename, &current_args,
                         &current_section, &current_section_desc, &current_text})
    text->reset();
  default_to_optional = false;
  argwright_count_line = 1;
}

// ---------------------------------------------------------------------------------------
// Messages

std::string check_result_message(int code, const argwright_option &opt) {
  switch (code) {
    case ARGWRIGHT_NOT_ENOUGH_MEMORY:
      return "not enough memory";
    case ARGWRIGHT_REQ_LONG_OPTION:
      return "long option redefined '" + opt.long_name.value_or("") + "'";
    case ARGWRIGHT_REQ_SHORT_OPTION:
      return std::string("short option redefined '") + opt.short_name + "'";
    case ARGWRIGHT_BUG_FOUND:
      return "bug found!!";
    case ARGWRIGHT_GROUP_UNDEFINED:
      return "group undefined";
    case ARGWRIGHT_INVALID_DEFAULT_VALUE:
      return "invalid default value";
    case ARGWRIGHT_NOT_REQUESTED_TYPE:
      return "invalid specification for this kind of option";
    case ARGWRIGHT_NOT_GIVEN_FLAG_DEFAULT:
      return "you must specify the default flag status";
    case ARGWRIGHT_GROUP_NOT_GROUPOPTION:
      return "group specification for a non group option";
    case ARGWRIGHT_MISSING_GROUP:
      return "missing group specification";
    case ARGWRIGHT_INVALID_NUMERIC_VALUE:
      return "invalid numeric value";
    case ARGWRIGHT_NOT_VALID_SPECIFICATION:
      return "enum type can only be specified for options with values";
    case ARGWRIGHT_MODE_UNDEFINED:
      return "mode undefined";
    case ARGWRIGHT_MODE_NOT_MODEOPTION:
      return "mode specification for an option not belonging to a mode";
    case ARGWRIGHT_MISSING_MODE:
      return "missing mode specification";
    case ARGWRIGHT_HELP_REDEFINED:
      return "if you want to redefine --help, please use option --no-help";
    case ARGWRIGHT_VERSION_REDEFINED:
      return "if you want to redefine --version, please use option --no-version";
    case ARGWRIGHT_LINE_BREAK:
      return "a line break is not allowed in a name, a value or a type label";
    default:
      return "";
  }
}

void check_result(int code, const argwright_option &opt) {
  std::string message = check_result_message(code, opt);
  if (!message.empty()) yyerror(opt, message);
}

std::string format_option_error(const argwright_option &opt, const std::string &message) {
  return (opt.source_file ? *opt.source_file : std::string("argwright")) + ":" + std::to_string(opt.source_line) +
         ": " + message + "\n";
}

void yyerror(const argwright_option &opt, const std::string &message) {
  std::string text = format_option_error(opt, message);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// ---------------------------------------------------------------------------------------
// The run

struct argwright_args_info args_info;

void output_formatted_string(const std::string &text) {
  std::string out;
  out.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '"')) {
      out += text[i + 1] == 'n' ? '\n' : '"';
      ++i;
    } else {
      out += text[i];
    }
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

void print_reportbugs() {
  std::printf("\nMaintained by %s; home page: <%s>\n", ARGWRIGHT_MAINTAINER, ARGWRIGHT_HOME_PAGE);
}

static void print_run_hint() { std::fprintf(stderr, "Run argwright --help to see the list of options.\n"); }

// Adds one automatic option at the front of the list unless its name is taken; a taken
// letter only costs the option its short form.
static void add_automatic_option(const char *name, char letter, const char *description) {
  int clash = argwright_has_option(name, letter);
  if (clash == ARGWRIGHT_REQ_LONG_OPTION) return;
  std::unique_ptr<argwright_option> opt;
  char short_name = clash == ARGWRIGHT_REQ_SHORT_OPTION || letter == 0 ? '-' : letter;
  if (argwright_create_option(opt, std::string(name), short_name, std::string(description), ARG_NO, -1, 0,
                              std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, 0, 0) != 0)
    ARGWRIGHT_BUG();
  argwright_insert_option_front(std::move(opt));
}

static void add_automatic_options() {
  const bool no_help = args_info.no_help_given;
  const bool strict_hidden = args_info.strict_hidden_given;
  if (!args_info.no_version_given) add_automatic_option("version", 'V', "Print version and exit");
  if (!no_help && !strict_hidden && has_hidden_options())
    add_automatic_option("full-help", 0, "Print help, including hidden options, and exit");
  if (!no_help && has_options_with_details(strict_hidden))
    add_automatic_option("detailed-help", 0, "Print help, including all details and hidden options, and exit");
  if (!no_help) add_automatic_option("help", 'h', "Print help and exit");
}

// Output to a full disk or a closed pipe shows only when standard output is flushed: a help
// or version text that did not arrive is a failure.
static int check_stdout(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "argwright: error writing to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}

// Different names may give the same identifier ("a-b" and "a_b"); the generated header would
// then declare the same field, counter or function twice. A group or mode name that starts
// with a digit gives no identifier at all.
static bool names_are_distinct() {
  std::map<std::string, const argwright_option *> fields;
  for (const auto &opt : argwright_options) {
    auto [at, fresh] = fields.emplace(*opt->var_name, opt.get());
    if (!fresh) {
      yyerror(*opt, "option '" + opt->long_name.value_or("") + "' gives the same identifier as option '" +
                        at->second->long_name.value_or("") + "'");
      return false;
    }
  }
  std::vector<std::string> groups, modes;
  for (const auto &entry : argwright_groups) groups.push_back(entry.first);
  for (const auto &entry : argwright_modes) modes.push_back(entry.first);
  for (const auto &[kind, names] : {std::pair<const char *, std::vector<std::string>>{"group", groups},
                                    std::pair<const char *, std::vector<std::string>>{"mode", modes}}) {
    std::map<std::string, std::string> seen;
    for (const std::string &name : names) {
      const std::string identifier = group_identifier(name);
      if (!identifier.empty() && identifier[0] >= '0' && identifier[0] <= '9') {
        std::fprintf(stderr, "argwright: %s name '%s' gives no C identifier\n", kind, name.c_str());
        return false;
      }
      auto [at, fresh] = seen.emplace(identifier, name);
      if (!fresh) {
        std::fprintf(stderr, "argwright: %s names '%s' and '%s' give the same identifier\n", kind,
                     at->second.c_str(), name.c_str());
        return false;
      }
    }
  }
  return true;
}

static bool is_c_identifier(const std::string &name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return c_identifier(name) == name;
}

// A text of the tool's command line (or of the args statement) in the form of the
// description's texts, which go into C literals as they stand: backslash sequences stay as
// written, as they do in a description, while a double quote, which a description can only
// write escaped, is escaped, and so is a backslash at the very end, which would escape the
// closing quote of the literal.
static std::string literal_from_command_line(const char *text) {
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

static bool trigraph_in(const std::string &text) {
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '?' && text[i + 1] == '?' && is_trigraph_end(text[i + 2])) return true;
  return false;
}

// The file name and the header extension make the include line of the source, which knows
// no escapes: a double quote, a line break or a trigraph cannot stand there, and an empty
// name would give hidden files named only by their extensions.
static bool file_names_fit() {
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

static int finish(int status) {
  argwright_free();
  return status == 0 ? check_stdout(status) : status;
}

// Reads the whole description into memory before parsing, so that a read error (a directory
// given as input, say) is reported as an error of the run.
// Where a NUL byte stands in the description, as far as reading needs to know: a NUL in a
// comment is skipped like the rest of the comment, any other one ends the parse with an
// error. Fed chunk by chunk, so that reading can stop soon after such a NUL.
class NulWatch {
 public:
  // Whether the piece holds a NUL outside a comment.
  bool ends_parse(const char *p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const char c = p[i];
      if (c == '\0' && state_ != COMMENT) return true;
      switch (state_) {
        case NORMAL:
          if (c == '#') state_ = COMMENT;
          if (c == '"') state_ = STRING;
          break;
        case COMMENT:
          if (c == '\n') state_ = NORMAL;
          break;
        case STRING:
          // A backslash before a double quote always escapes it.
          if (escaped_) escaped_ = false;
          else if (c == '\\') escaped_ = true;
          else if (c == '"') state_ = NORMAL;
          break;
      }
    }
    return false;
  }

 private:
  enum { NORMAL, COMMENT, STRING } state_ = NORMAL;
  bool escaped_ = false;
};

// Reads the whole description into memory before parsing, so that a read error (a directory
// given as input, say) is reported as an error of the run. Reading stops a line's length
// after a NUL byte that ends the parse (the message shows the line), so that an endless
// input of them (/dev/zero) fails at once instead of filling the memory.
static bool read_description(std::string &text) {
  const char *name = argwright_input_filename ? argwright_input_filename->c_str() : "standard input";
  char chunk[64 * 1024];
  size_t got;
  NulWatch nul;
  size_t stop_at = std::string::npos;
  while (text.size() < stop_at && (got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
    if (stop_at == std::string::npos && nul.ends_parse(chunk, got)) stop_at = text.size() + got + sizeof linebuf;
    text.append(chunk, got);
  }
  if (std::ferror(stdin)) {
    std::fprintf(stderr, "argwright: cannot read %s: %s\n", name, std::strerror(errno));
    return false;
  }
  return true;
}

static int parse_description() {
  std::string text;
  if (!read_description(text)) return 1;
  char empty[1] = {0};
  std::FILE *in = fmemopen(text.empty() ? empty : &text[0], text.size(), "r");
  if (!in) {
    std::fprintf(stderr, "argwright: cannot read the description: %s\n", std::strerror(errno));
    return 1;
  }
  argwright_scanner_set_input(in);
  int result = yyparse();
  argwright_scanner_set_input(nullptr);
  std::fclose(in);
  return result;
}

int argwright_main(int argc, char **argv) {
  OutOfMemoryExit out_of_memory;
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
  // The tool takes no positional arguments. Build scripts pass stray words (a base name, say)
  // and rely on the run going on as without them, so they are named and ignored.
  for (int i = optind; i < argc; ++i)
    std::fprintf(stderr, "argwright: ignoring unexpected argument: %s\n", argv[i]);

  argwright_cmdline_no_help = args_info.no_help_given;
  argwright_cmdline_no_version = args_info.no_version_given;

  if (args_info.input_given) {
    argwright_input_filename = std::string(args_info.input_arg);
    if (!std::freopen(args_info.input_arg, "r", stdin)) {
      std::fprintf(stderr, "Error opening input file: %s\n", args_info.input_arg);
      return 1;
    }
  }

  if (parse_description() != 0) return finish(1);

  const bool no_options = argwright_options.empty();

  if (current_args) {
    if (cmdline_parser_string2(current_args->c_str(), &args_info, "argwright", 1, 0, 0) != 0) {
      std::fprintf(stderr, "Error in the args specification of the input_file.\n");
      return 1;
    }
  }

  default_to_optional = args_info.default_optional_given;
  set_default_required_properties();
  if (!check_dependencies()) return finish(1);

  current_section.reset();
  add_automatic_options();
  if (current_text && !argwright_options.empty()) {
    argwright_options.back()->trailing_text = current_text;
    argwright_set_text(std::nullopt);
  }
  canonize_vars();
  if (!names_are_distinct()) return finish(1);

  if (args_info.set_package_given) argwright_package = literal_from_command_line(args_info.set_package_arg);
  if (args_info.set_version_given) argwright_version = literal_from_command_line(args_info.set_version_arg);
  // The showing options print the values as given.
  const std::string package_shown =
      args_info.set_package_given ? args_info.set_package_arg : argwright_package.value_or("");
  const std::string version_shown =
      args_info.set_version_given ? args_info.set_version_arg : argwright_version.value_or("");

  std::string command_line;
  for (int i = 0; i < argc; ++i) {
    command_line += argv[i];
    command_line += ' ';
  }
  if (current_args) command_line += *current_args;

  const bool showing = args_info.show_version_given || args_info.show_help_given ||
                       args_info.show_full_help_given || args_info.show_detailed_help_given;
  if (showing && !argwright_package) {
    std::fprintf(stderr, "package not defined; please specify it with --set-package\n");
    return 1;
  }
  if (showing && !argwright_version) {
    std::fprintf(stderr, "version not defined; please specify it with --set-version\n");
    return 1;
  }
  if (args_info.show_version_given) {
    std::printf("%s %s\n", package_shown.c_str(), version_shown.c_str());
    return finish(0);
  }

  const opt_text unamed_opts =
      args_info.unamed_opts_given ? opt_text(literal_from_command_line(args_info.unamed_opts_arg)) : std::nullopt;
  CmdlineParserCreator generator(
      args_info.func_name_arg, args_info.arg_struct_name_arg, unamed_opts, args_info.file_name_arg,
      args_info.header_extension_arg, args_info.c_extension_arg, args_info.long_help_given,
      args_info.no_handle_help_given, args_info.no_help_given, args_info.no_handle_version_given,
      args_info.no_version_given, args_info.no_handle_error_given, args_info.strict_hidden_given,
      args_info.conf_parser_given, args_info.string_parser_given, args_info.gen_version_flag != 0,
      args_info.include_getopt_given, no_options, command_line,
      args_info.output_dir_given ? args_info.output_dir_arg : "",
      args_info.header_output_dir_given ? args_info.header_output_dir_arg : "",
      args_info.src_output_dir_given ? args_info.src_output_dir_arg : "",
      args_info.show_required_given ? literal_from_command_line(args_info.show_required_arg) : "");

  if (args_info.show_help_given || args_info.show_full_help_given || args_info.show_detailed_help_given) {
    std::printf("%s %s\n\n", package_shown.c_str(), version_shown.c_str());
    // Like the generated program, which prints the purpose and the description only when
    // they are not empty.
    const std::string purpose = generator.generate_purpose();
    if (!purpose.empty()) {
      output_formatted_string(purpose);
      std::printf("\n");
    }
    output_formatted_string("Usage: " + generator.generate_usage_string() + "\\n");
    const std::string description = generator.generate_description();
    if (!description.empty()) {
      output_formatted_string(description);
      std::printf("\n");
    }
    for (const std::string &line :
         generator.generate_help_option_list(args_info.show_full_help_given, args_info.show_detailed_help_given))
      output_formatted_string(line);
    std::fflush(stdout);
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
  if (!file_names_fit()) return finish(1);
  return finish(generator.generate() == 0 ? 0 : 1);
}
