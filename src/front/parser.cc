// The description parser: recursive descent with one token of lookahead.
//
// The grammar it implements, with the rules whose right side decides the stack depth:
//
//   input      : (empty) | statement input
//   package    : "package" STRING                  (likewise version .. versiontext,
//                                                    args, text)
//   section    : "section" STRING sectiondesc
//   sectiondesc: (empty) | "sectiondesc" "=" STRING
//   group      : "defgroup" STRING groupdesc required
//   groupdesc  : (empty) | "groupdesc" "=" STRING
//   required   : (empty) | "required" | "optional"
//   mode       : "defmode" STRING modedesc
//   modedesc   : (empty) | "modedesc" "=" STRING
//   command    : "defcommand" STRING cmdparts
//   cmdparts   : (empty) | cmdparts cmdpart
//   cmdpart    : "commanddesc" "=" STRING | "details" "=" STRING | "typestr" "=" STRING
//   option     : "option" STRING LETTER STRING (record) parts     (and the two others)
//   parts      : (empty) | parts part
//   part       : word | "typestr" "=" STRING | ... | "values" "=" values
//              | "multiple" range
//   values     : STRING | values "," STRING
//   range      : (empty) | "(" NUMBER ")" | "(" NUMBER "-" ")" | "(" "-" NUMBER ")"
//              | "(" NUMBER "-" NUMBER ")"
//
// The statement sequence is right-recursive, so a table-driven parser for it keeps one stack
// entry per completed statement until the end of the input. Descriptions are limited by that
// stack ("memory exhausted"), and the limit must not depend on how this parser is written:
// `depth` follows, push by push, the stack such a parser would have.
#include "parser.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "argsdef.h"
#include "description_hints.h"
#include "model.h"
#include "scanner.h"

namespace {

enum { OK = 0, FAILED = 1, EXHAUSTED = 2 };

bool starts_statement(int tok) {
  switch (tok) {
    case TOK_PACKAGE:
    case TOK_VERSION:
    case TOK_PURPOSE:
    case TOK_DESCRIPTION:
    case TOK_USAGE:
    case TOK_VERSIONTEXT:
    case TOK_ARGS:
    case TOK_SECTION:
    case TOK_TEXT:
    case TOK_DEFGROUP:
    case TOK_DEFMODE:
    case TOK_DEFCOMMAND:
    case TOK_OPTION:
    case TOK_GROUPOPTION:
    case TOK_MODEOPTION:
      return true;
    default:
      return false;
  }
}

// A statement that may go on is complete only when the next token cannot continue it.
bool ends_statement(int tok) { return tok == TOK_END || starts_statement(tok); }

class Parser {
 public:
  Parser(Scanner &scanner, ParserState &state, Registry &model) : scanner_(scanner), state_(state), model_(model) {}
  int parse();

 private:
  int statement(int tok);
  int text_statement(int tok);
  int definition_head(int desc_token, std::string &name, opt_text &description);
  int section_statement();
  int group_statement();
  int mode_statement();
  int command_statement();
  // The model that options, groups, modes, sections and free text go into: the open
  // command's, or the program's before the first command.
  Registry &target() { return command_ ? *command_->model : model_; }
  int option_statement(int tok);
  int option_part(argwright_option &opt, int tok, bool &done);
  int range(argwright_option &opt);
  int complete_option(std::unique_ptr<argwright_option> opt, int tok, int keyword_line, std::string long_name,
                      char letter, std::string description);

  int peek() {
    if (!have_lookahead_) {
      lookahead_ = scanner_.lex();
      lookahead_line_ = scanner_.yylloc.first_line;
      have_lookahead_ = true;
    }
    return lookahead_;
  }
  // Consumes the lookahead; its value stays in scanner_.yylval until the next peek.
  int shift() {
    have_lookahead_ = false;
    return push();
  }
  int expect(int tok) { return peek() == tok ? shift() : syntax_error(); }
  // expect(TOK_STRING), handing over the literal's value.
  int expect_string(std::string &value) {
    if (peek() != TOK_STRING) return syntax_error(true);
    if (int rc = shift(); rc != OK) return rc;
    value = std::move(scanner_.yylval.text);
    return OK;
  }
  // The tail of the properties written as a keyword, "=" and a string.
  int assignment(opt_text &field) {
    std::string value;
    if (int rc = shift(); rc != OK) return rc;
    if (int rc = expect(TOK_EQUAL); rc != OK) return rc;
    if (int rc = expect_string(value); rc != OK) return rc;
    reduce(3);
    field = std::move(value);
    return OK;
  }

  int push() {
    if (depth_ + 1 >= ARGWRIGHT_PARSER_MAX_DEPTH) {
      yyerror("memory exhausted");
      return EXHAUSTED;
    }
    ++depth_;
    return OK;
  }
  // Replaces the n >= 1 entries of a rule's right side by one.
  void reduce(int n) { depth_ -= n - 1; }

  // Every unexpected token ends here, with the token still the lookahead; string_expected:
  // only a string literal could go on.
  int syntax_error(bool string_expected = false) const {
    if (have_lookahead_ && lookahead_ == TOK_NUL) {
      std::fprintf(stderr, "%s:%d: NUL byte in the description\n",
                   model_.argwright_input_filename ? model_.argwright_input_filename->c_str() : "argwright",
                   lookahead_line_);
      return FAILED;
    }
    yyerror("syntax error");
    if (std::string hint = syntax_error_hint(string_expected); !hint.empty()) write_hint(hint);
    return FAILED;
  }
  void write_hint(const std::string &hint) const {
    std::string line = format_description_hint(hint);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  std::string syntax_error_hint(bool string_expected) const;

  // The report of a description error at the scanner's position: "file:line: message token",
  // then, when the line text is known, the line and a caret line.
  std::string format_description_error(const std::string &message) const;
  // The line after such a report that gives its likely fix: "file:line: hint: " and the hint.
  std::string format_description_hint(const std::string &hint) const;
  std::string description_prefix() const;
  // Writes format_description_error(message) to standard error.
  void yyerror(const std::string &message) const;

  Scanner &scanner_;
  ParserState &state_;
  Registry &model_;
  Command *command_ = nullptr;  // the command the statements read now belong to
  int depth_ = 1;  // the start entry
  bool have_lookahead_ = false;
  int lookahead_ = TOK_END;
  int lookahead_line_ = 1;
};

// The input right after the lookahead, as far as the characters pass the test (at most a
// line's worth).
template <typename Test>
std::string following(Scanner &scanner, Test test) {
  std::string text;
  while (text.size() < sizeof scanner.linebuf && scanner.input.ensure(text.size() + 1) > text.size() &&
         test(scanner.input.cur()[text.size()]))
    text += scanner.input.cur()[text.size()];
  return text;
}

// What ends a value written without its quotes.
bool is_separator(char c) { return std::strchr(" \t\r\n\"=,()#", c) != nullptr; }

std::string Parser::syntax_error_hint(bool string_expected) const {
  if (lookahead_ == TOK_END && scanner_.unterminated_string) return "this string has no closing double quote";
  ErrorWord at;
  const std::string &token = scanner_.yytext;
  if (!scanner_.word.empty()) at.word = scanner_.word + following(scanner_, is_word_character);
  at.starts_word = scanner_.word.size() <= token.size();
  at.string_expected = string_expected && !starts_statement(lookahead_);  // else the string is missing
  if (!token.empty() && !is_separator(token[0])) at.unquoted = token + following(scanner_, [](char c) { return !is_separator(c); });
  if (std::string hint = ::syntax_error_hint(at); !hint.empty()) return hint;
  // A quote left out makes the next quote close the string, far from the mistake.
  if (int line = scanner_.spanning_string_before; line != 0 && line != scanner_.argwright_count_line)
    return "the string before this starts on line " + std::to_string(line) +
           "; is a closing double quote missing there?";
  return "";
}

int Parser::parse() {
  for (;;) {
    int tok = peek();
    if (tok == TOK_END) return push();  // the empty rest of the input
    if (int rc = statement(tok); rc != OK) return rc;
  }
}

int Parser::statement(int tok) {
  switch (tok) {
    case TOK_PACKAGE:
    case TOK_VERSION:
    case TOK_PURPOSE:
    case TOK_DESCRIPTION:
    case TOK_USAGE:
    case TOK_VERSIONTEXT:
    case TOK_ARGS:
    case TOK_TEXT:
      return text_statement(tok);
    case TOK_SECTION:
      return section_statement();
    case TOK_DEFGROUP:
      return group_statement();
    case TOK_DEFMODE:
      return mode_statement();
    case TOK_DEFCOMMAND:
      return command_statement();
    case TOK_OPTION:
    case TOK_GROUPOPTION:
    case TOK_MODEOPTION:
      return option_statement(tok);
    default:
      return syntax_error();
  }
}

// The statements that may be given once, each with its flag and definer.
struct Definer {
  int token;
  int ParserState::*given;
  int (*define)(Registry &, const std::string &);
  const char *redefined;
};

const Definer definers[] = {
    {TOK_PACKAGE, &ParserState::argwright_package_given, argwright_define_package, "package redefined"},
    {TOK_VERSION, &ParserState::argwright_version_given, argwright_define_version, "version redefined"},
    {TOK_PURPOSE, &ParserState::argwright_purpose_given, argwright_define_purpose, "purpose redefined"},
    {TOK_DESCRIPTION, &ParserState::argwright_description_given, argwright_define_description,
     "description redefined"},
    {TOK_USAGE, &ParserState::argwright_usage_given, argwright_define_usage, "usage redefined"},
    {TOK_VERSIONTEXT, &ParserState::argwright_versiontext_given, argwright_define_versiontext,
     "versiontext redefined"},
};

const Definer *definer_for(int tok) {
  for (const Definer &d : definers)
    if (d.token == tok) return &d;
  return nullptr;
}

// A keyword and one string; complete with the string's closing quote.
int Parser::text_statement(int tok) {
  std::string value;
  if (int rc = shift(); rc != OK) return rc;
  if (int rc = expect_string(value); rc != OK) return rc;
  reduce(2);
  if (const Definer *d = definer_for(tok)) {
    if (state_.*d->given) {
      yyerror(d->redefined);
      return FAILED;
    }
    state_.*d->given = 1;
    if (d->define(model_, value) != 0) {
      yyerror("not enough memory");
      return FAILED;
    }
  } else if (tok == TOK_ARGS) {
    argwright_set_args(model_, value);
  } else if (state_.current_option) {
    // Free text after a plain option belongs to it; before the first, it waits for one.
    state_.current_option->trailing_text = state_.current_option->trailing_text.value_or("") + value;
  } else {
    argwright_set_text(target(), value);
  }
  return OK;
}

bool is_required_word(int tok) { return tok == TOK_YES || tok == TOK_NO; }

// Keyword, name and the optional description part (desc_token "=" STRING) of a section,
// group or mode definition. The description completes a section or mode; without it the
// next token must end the statement (or, for a group, be its required word).
int Parser::definition_head(int desc_token, std::string &name, opt_text &description) {
  if (int rc = shift(); rc != OK) return rc;
  if (int rc = expect_string(name); rc != OK) return rc;
  int tok = peek();
  if (tok == desc_token) return assignment(description);
  if (!ends_statement(tok) && !(desc_token == TOK_GROUPDESC && is_required_word(tok))) return syntax_error();
  return push();  // no description
}

int Parser::section_statement() {
  std::string name;
  opt_text description;
  if (int rc = definition_head(TOK_SECTIONDESC, name, description); rc != OK) return rc;
  reduce(3);
  argwright_set_section(target(), name, description);
  return OK;
}

int Parser::group_statement() {
  std::string name;
  opt_text description;
  if (int rc = definition_head(TOK_GROUPDESC, name, description); rc != OK) return rc;
  int tok = peek();
  if (is_required_word(tok)) {
    if (int rc = shift(); rc != OK) return rc;
  } else if (!ends_statement(tok)) {
    return syntax_error();
  } else if (int rc = push(); rc != OK) {  // no required word
    return rc;
  }
  reduce(4);
  // Without a required word the statement completed at the next token, which is the
  // token this message names.
  if (argwright_add_group(target(), name, description, tok == TOK_YES) != 0) {
    yyerror("group redefined");
    return FAILED;
  }
  return OK;
}

int Parser::mode_statement() {
  std::string name;
  opt_text description;
  if (int rc = definition_head(TOK_MODEDESC, name, description); rc != OK) return rc;
  reduce(3);
  if (argwright_add_mode(target(), name, description) != 0) {
    yyerror("mode redefined");
    return FAILED;
  }
  return OK;
}

// "defcommand", the name, then its texts in any order; complete at the token that cannot
// continue it. Everything after it, up to the next command, is the command's.
int Parser::command_statement() {
  const int keyword_line = lookahead_line_;
  std::string name;
  opt_text description, details, type_label;
  if (int rc = shift(); rc != OK) return rc;
  if (int rc = expect_string(name); rc != OK) return rc;
  if (int rc = push(); rc != OK) return rc;  // no parts yet
  for (;;) {
    int tok = peek();
    opt_text *field = tok == TOK_COMMANDDESC ? &description
                      : tok == TOK_DETAILS   ? &details
                      : tok == TOK_TYPESTR   ? &type_label
                                             : nullptr;
    if (!field) {
      if (!ends_statement(tok)) return syntax_error();
      break;
    }
    if (int rc = assignment(*field); rc != OK) return rc;
    reduce(2);
  }
  reduce(3);
  Command *command = nullptr;
  switch (argwright_add_command(model_, name, command)) {
    case 0:
      break;
    case 1:
      yyerror("command redefined");
      for (const auto &first : model_.commands)
        if (first->name == name) write_hint("command '" + name + "' is defined at line " + std::to_string(first->source_line));
      return FAILED;
    default:
      yyerror("invalid command name '" + name + "'");
      write_hint("a command name is letters, digits, '-' and '_', and does not start with '-'");
      return FAILED;
  }
  command->description = std::move(description);
  command->details = std::move(details);
  command->type_label = std::move(type_label);
  command->source_line = keyword_line;
  command_ = command;
  // Free text after this belongs to the command's first option, not to the last option before.
  state_.current_option = nullptr;
  return OK;
}

int Parser::option_statement(int tok) {
  int keyword_line = lookahead_line_;
  std::string long_name;
  std::string description;
  char letter = 0;
  if (int rc = shift(); rc != OK) return rc;
  if (int rc = expect_string(long_name); rc != OK) return rc;
  if (peek() != TOK_LETTER) return syntax_error();
  letter = scanner_.yylval.letter;
  if (int rc = shift(); rc != OK) return rc;
  if (int rc = expect_string(description); rc != OK) return rc;
  // The record exists from here on; each property updates it as it is read.
  auto opt = std::make_unique<argwright_option>();
  if (int rc = push(); rc != OK) return rc;
  if (int rc = push(); rc != OK) return rc;  // no properties yet
  for (bool done = false;;) {
    if (int rc = option_part(*opt, peek(), done); rc != OK) return rc;
    if (done) break;
    reduce(2);
  }
  reduce(6);
  return complete_option(std::move(opt), tok, keyword_line, std::move(long_name), letter, std::move(description));
}

// One property, or done when the lookahead ends the statement.
int Parser::option_part(argwright_option &opt, int tok, bool &done) {
  switch (tok) {
    case TOK_YES:
    case TOK_NO:
      opt.is_required = tok == TOK_YES;
      opt.required_explicit = true;
      return shift();
    case TOK_ARGTYPE:
      opt.kind = scanner_.yylval.kind;
      return shift();
    case TOK_FLAG:
      opt.kind = ARG_FLAG;
      return shift();
    case TOK_ON:
    case TOK_OFF:
      opt.flag_default = tok == TOK_ON;
      return shift();
    case TOK_ARGOPTIONAL:
      opt.arg_optional = true;
      return shift();
    case TOK_NEGATABLE:
      opt.negatable = true;
      return shift();
    case TOK_LASTWINS:
      opt.last_wins = true;
      return shift();
    case TOK_NOSPLIT:
      opt.no_split = true;
      return shift();
    case TOK_HIDDEN:
      opt.is_hidden = true;
      return shift();
    case TOK_ENV:
      return assignment(opt.env_name);
    case TOK_TYPESTR:
      return assignment(opt.type_label);
    case TOK_DETAILS:
      return assignment(opt.details_text);
    case TOK_DEFAULT:
      return assignment(opt.default_value);
    case TOK_GROUP:
      return assignment(opt.group_name);
    case TOK_MODE:
      return assignment(opt.mode_name);
    case TOK_DEPENDON:
      return assignment(opt.depends_on);
    case TOK_VALUES: {
      auto values = std::make_unique<AcceptedValues>();
      std::string value;
      if (int rc = shift(); rc != OK) return rc;
      if (int rc = expect(TOK_EQUAL); rc != OK) return rc;
      if (int rc = expect_string(value); rc != OK) return rc;
      values->insert(value);
      while (peek() == TOK_COMMA) {
        if (int rc = shift(); rc != OK) return rc;
        if (int rc = expect_string(value); rc != OK) return rc;
        reduce(3);
        values->insert(value);
      }
      reduce(3);
      opt.accepted_values = std::move(values);
      return OK;
    }
    case TOK_MULTIPLE:
      if (int rc = shift(); rc != OK) return rc;
      if (int rc = range(opt); rc != OK) return rc;
      reduce(2);
      opt.is_multiple = true;
      return OK;
    default:
      if (!ends_statement(tok)) return syntax_error();
      done = true;
      return OK;
  }
}

// The optional bounds after "multiple"; "0" stands for no bound.
int Parser::range(argwright_option &opt) {
  std::string lower = "0";
  std::string upper = "0";
  if (peek() != TOK_LPAREN) {
    if (int rc = push(); rc != OK) return rc;
  } else {
    if (int rc = shift(); rc != OK) return rc;
    int length = 3;
    if (peek() == TOK_NUMBER) {
      lower = std::move(scanner_.yylval.text);
      if (int rc = shift(); rc != OK) return rc;
      if (peek() == TOK_RPAREN) {
        upper = lower;
      } else {
        if (int rc = expect(TOK_MINUS); rc != OK) return rc;
        ++length;
        if (peek() == TOK_NUMBER) {
          upper = std::move(scanner_.yylval.text);
          if (int rc = shift(); rc != OK) return rc;
          ++length;
        }
      }
    } else {
      if (int rc = expect(TOK_MINUS); rc != OK) return rc;
      if (peek() != TOK_NUMBER) return syntax_error();
      upper = std::move(scanner_.yylval.text);
      if (int rc = shift(); rc != OK) return rc;
      ++length;
    }
    if (int rc = expect(TOK_RPAREN); rc != OK) return rc;
    reduce(length);
  }
  opt.min_occurrences = std::move(lower);
  opt.max_occurrences = std::move(upper);
  return OK;
}

int Parser::complete_option(std::unique_ptr<argwright_option> opt, int tok, int keyword_line,
                            std::string long_name, char letter, std::string description) {
  opt->source_file = model_.argwright_input_filename ? &*model_.argwright_input_filename : nullptr;
  opt->source_line = keyword_line;
  opt->long_name = std::move(long_name);
  if (letter != '-') opt->short_name = letter;
  opt->description = std::move(description);
  Registry &model = target();
  int rc = argwright_check_option(model, *opt, tok == TOK_GROUPOPTION, tok == TOK_MODEOPTION);
  check_result(model, rc, *opt);
  if (rc != 0) return FAILED;
  argwright_option *record = opt.get();
  rc = argwright_add_option(model, opt);
  check_result(model, rc, *record);
  if (rc != 0) return FAILED;
  if (tok == TOK_OPTION) state_.current_option = record;
  return OK;
}

}  // namespace

int yyparse(Scanner &scanner, ParserState &state, Registry &model) {
  Parser parser(scanner, state, model);
  return parser.parse();
}

namespace {

std::string Parser::description_prefix() const {
  // The texts go in as C strings would: a NUL byte in the input ends them.
  return std::string(model_.argwright_input_filename ? model_.argwright_input_filename->c_str() : "argwright") +
         ":" + std::to_string(scanner_.argwright_count_line) + ": ";
}

std::string Parser::format_description_hint(const std::string &hint) const {
  return description_prefix() + "hint: " + hint + "\n";
}

std::string Parser::format_description_error(const std::string &message) const {
  const std::string prefix = description_prefix();
  std::string report = prefix + message + " " + scanner_.yytext.c_str() + "\n";
  if (scanner_.linebuf[0] != '\0') {
    report += prefix + scanner_.linebuf + "\n";
    report += prefix + std::string(static_cast<size_t>(scanner_.tokenpos), ' ') + "^\n";
  }
  return report;
}

void Parser::yyerror(const std::string &message) const {
  std::string report = format_description_error(message);
  std::fwrite(report.data(), 1, report.size(), stderr);
}

}  // namespace
