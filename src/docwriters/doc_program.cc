// Helpers the writers of argwright-doc share.
#include "doc_program.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "argsdef.h"
#include "c_literals.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A line of blanks alone gives an empty string, which paragraphs and read_sections take as an
// empty line.
std::string trimmed(const std::string &line) {
  size_t start = 0, end = line.size();
  while (start < end && is_blank(line[start])) ++start;
  while (end > start && is_blank(line[end - 1])) --end;
  return line.substr(start, end - start);
}

// A character as UTF-8, as the compiler writes a \u or \U name into a narrow literal.
std::string utf8(unsigned long code) {
  std::string out;
  // The lead byte tells the length and each later byte carries six bits: 0xE9 gives C3 A9, and
  // 0x20AC gives E2 82 AC.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// A line with its tabs as blanks up to the next multiple of 8 columns, as a terminal shows it.
std::string expand_tabs(const std::string &line) {
  std::string out;
  for (char c : line) {
    // After "ab" a tab adds 6 blanks; at a multiple of 8 it adds a full 8, not 0.
    if (c == '\t')
      out.append(8 - out.size() % 8, ' ');
    else
      out += c;
  }
  return out;
}

// Used to compare section names in any case; the names in the tables of section_rank and in the
// builtin parts must therefore be in capitals.
std::string upper(const std::string &text) {
  std::string out = text;
  for (char &c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The example block with the indentation that all its lines share taken off and the empty
// lines at its end dropped.
void finish_example(ExtraBlock &block) {
  while (!block.lines.empty() && block.lines.back().empty()) block.lines.pop_back();
  // Empty lines do not count towards the common indentation, or one of them would bring it to 0.
  // Lines indented by 4, 6 and 4 blanks end up with 0, 2 and 0.
  size_t common = std::string::npos;
  for (const std::string &line : block.lines)
    if (!line.empty()) common = std::min(common, line.find_first_not_of(' '));
  for (std::string &line : block.lines)
    if (!line.empty()) line.erase(0, common);
}

// The escapes of one letter and the characters they stand for.
constexpr char kLetterEscapes[] = "abfnrtv";
// In the same order as kLetterEscapes: program_text uses a position found there as the index here.
constexpr char kLetterValues[] = "\a\b\f\n\r\t\v";

}  // namespace

std::vector<std::vector<std::string>> paragraphs(const std::string &text) {
  std::vector<std::vector<std::string>> out;
  std::vector<std::string> current;
  size_t start = 0;
  // The test is <= so that the text after the last line break is handled too, even when it is
  // empty. With no break left, end is the size and start moves past it, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = trimmed(text.substr(start, end - start));
    if (line.empty()) {
      // Several empty lines in a row, or empty lines at the start, make no empty paragraph.
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current.push_back(std::move(line));
    }
    start = end + 1;
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

std::vector<std::string> text_lines(const std::string &text) {
  std::vector<std::string> lines;
  for (const std::vector<std::string> &paragraph : paragraphs(text))
    lines.insert(lines.end(), paragraph.begin(), paragraph.end());
  return lines;
}

std::string one_line(const std::string &text) {
  std::string out;
  for (const std::string &line : text_lines(text)) out += (out.empty() ? "" : " ") + line;
  return out;
}

std::string program_text(const std::string &text) {
  // The literal the C writer places says which sequences stay escapes: it holds only escapes
  // that standard C reads.
  const std::string literal = "\"" + c_literal_text(text) + "\"";
  std::string out;
  // The bounds leave out the quotes at both ends. Each branch must leave i on the last character
  // it has used, since the loop steps on by one.
  for (size_t i = 1; i + 1 < literal.size(); ++i) {
    if (literal[i] != '\\') {
      out += literal[i];
      continue;
    }
    const char c = literal[++i];
    if (c == '\n') continue;  // a line continued
    // The test of c comes first because strchr, asked for a null character, would find the end of
    // kLetterEscapes and not return null.
    if (const char *simple = c ? std::strchr(kLetterEscapes, c) : nullptr) {
      out += kLetterValues[simple - kLetterEscapes];
    } else if (c >= '0' && c <= '7') {
      unsigned value = 0;
      // An octal escape has at most three digits: \1012 is the byte 65 (A) followed by the
      // character 2. The loop stops one past the last digit, hence the step back after it.
      for (int n = 0; n < 3 && literal[i] >= '0' && literal[i] <= '7'; ++n) value = value * 8 + (literal[i++] - '0');
      --i;
      out += static_cast<char>(value);
    } else if (c == 'x' || c == 'u' || c == 'U') {
      unsigned long value = 0;
      const size_t most = c == 'x' ? std::string::npos : c == 'u' ? 4 : 8;
      size_t n = 0;
      for (; n < most && std::isxdigit(static_cast<unsigned char>(literal[i + 1])); ++n, ++i)
        value = value * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(literal[i + 1]))
                                                            ? literal[i + 1] - '0'
                                                            : std::tolower(static_cast<unsigned char>(literal[i + 1])) - 'a' + 10);
      if (c == 'x')
        out += static_cast<char>(value);
      else
        out += utf8(value);
    } else {
      out += c;  // \\, \", \', \?
    }
  }
  return out;
}

std::vector<std::string> program_values(const argwright_option &opt) {
  std::vector<std::string> values;
  if (opt.accepted_values)
    for (const std::string &value : *opt.accepted_values) values.push_back(program_text(value));
  return values;
}

bool read_sections(const std::string &path, std::vector<ExtraSection> &out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "argwright-doc: cannot open the sections file %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  // Both pointers point into vectors that grow: section into out, and block into the blocks of
  // that section. Each is set again after a push that could move what it points to. section stays
  // null until the first heading.
  ExtraSection *section = nullptr;
  ExtraBlock *block = nullptr;  // the block the next line may continue
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tabs are expanded before the indentation is looked at, so a line indented with a tab is an
    // example line like one indented with blanks.
    line = expand_tabs(line);
    const std::string text = trimmed(line);
    // A heading is recognised by its trimmed text, so it may be indented, even within an example.
    // "[ ]" is a heading whose name is empty, which is an error.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
      // An example must be finished before block is dropped, here, at a change of kind and at the
      // end of the file; otherwise its shared indentation and its empty last lines would stay.
      if (block && block->example) finish_example(*block);
      const std::string name = trimmed(text.substr(1, text.size() - 2));
      if (name.empty()) {
        std::fprintf(stderr, "argwright-doc: %s:%d: a section with no name\n", path.c_str(), number);
        return false;
      }
      section = nullptr;
      for (ExtraSection &known : out)
        if (upper(known.name) == upper(name)) section = &known;
      if (!section) {
        // The push may move the sections in out, so section is taken from it afterwards, and
        // block, which may point into a moved section, is cleared below. A name met again keeps
        // its first spelling and gets the new blocks at its end.
        out.push_back({name, {}});
        section = &out.back();
      }
      block = nullptr;
      continue;
    }
    if (text.empty()) {
      // An empty line ends a paragraph; an example goes on if an indented line follows.
      if (block && block->example)
        block->lines.emplace_back();
      else
        block = nullptr;
      continue;
    }
    if (!section) {
      std::fprintf(stderr,
                   "argwright-doc: %s:%d: a section with no name: open one with a line such as [EXIT STATUS]\n",
                   path.c_str(), number);
      return false;
    }
    const bool example = line[0] == ' ';
    // A change between indented and unindented lines starts a new block even without an empty line
    // between them. An example is still open after empty lines, so indented lines on both sides of
    // a gap form one block.
    if (!block || block->example != example) {
      if (block && block->example) finish_example(*block);
      section->blocks.push_back({example, {}});
      block = &section->blocks.back();
    }
    // An example line keeps its leading blanks for finish_example to measure and loses its
    // trailing ones; a paragraph line is trimmed at both ends.
    block->lines.push_back(example ? line.substr(0, line.find_last_not_of(' ') + 1) : text);
  }
  if (block && block->example) finish_example(*block);
  return true;
}

int section_rank(const std::string &name, bool commands) {
  // The position in these tables is the order of the document. HIDDEN OPTIONS must stay at index
  // 4, because the rank of COMMANDS below is computed from that number.
  static const char *const kBefore[] = {
      "NAME",     "SYNOPSIS", "DESCRIPTION", "OPTIONS",      "HIDDEN OPTIONS", "EXIT STATUS", "RETURN VALUE",
      "ERRORS",   "ENVIRONMENT", "FILES",    "VERSION",      "VERSIONS",       "CONFORMING TO", "STANDARDS",
      "NOTES",    "CAVEATS",  "BUGS",        "EXAMPLE",      "EXAMPLES"};
  static const char *const kAfter[] = {"AUTHOR", "AUTHORS", "REPORTING BUGS", "COPYRIGHT", "SEE ALSO"};
  const std::string key = upper(name);
  // Every rank is even: the odd one after HIDDEN OPTIONS is the list of commands, a part only
  // programs with commands have (elsewhere a section of that name is the program's own).
  const int before = static_cast<int>(sizeof kBefore / sizeof *kBefore);
  // HIDDEN OPTIONS has rank 8 and EXIT STATUS rank 10, so 9 falls between them.
  if (commands && key == "COMMANDS") return 2 * 4 + 1;
  for (int i = 0; i < before; ++i)
    if (key == kBefore[i]) return 2 * i;
  // With 19 names in kBefore, EXAMPLES has rank 36, an unknown name 38 and AUTHOR 40; the + 1
  // leaves room for the unknown names.
  for (int i = 0; i < static_cast<int>(sizeof kAfter / sizeof *kAfter); ++i)
    if (key == kAfter[i]) return 2 * (before + 1 + i);
  return 2 * before;  // a name of the program's own: after EXAMPLES, before AUTHORS
}

void write_parts(const std::vector<ExtraSection> &sections, const std::vector<BuiltinPart> &parts,
                 const std::function<void(const ExtraSection &, bool heading)> &extra, bool commands) {
  std::vector<const ExtraSection *> order;
  for (const ExtraSection &section : sections) order.push_back(&section);
  // The sort must be stable to keep the order of the file among equal ranks, such as the sections
  // with names of their own. Pointers are sorted, so the caller's sections stay as they are.
  std::stable_sort(order.begin(), order.end(), [commands](const ExtraSection *a, const ExtraSection *b) {
    return section_rank(a->name, commands) < section_rank(b->name, commands);
  });
  // A merge of two ordered lists: next moves forward through the extra sections while the loop
  // goes through the parts. The parts must come in rising rank, or extra sections would be written
  // too early.
  auto next = order.begin();
  for (const BuiltinPart &part : parts) {
    if (!commands && std::string(part.name) == "COMMANDS") continue;
    const int rank = section_rank(part.name, commands);
    for (; next != order.end() && section_rank((*next)->name, commands) < rank; ++next) extra(**next, true);
    const bool wrote = part.write();
    // The loop above stops at an equal rank, so a section named like the part is still waiting
    // here. One test is enough as long as there is one section per name, which read_sections sees
    // to by joining them.
    if (next != order.end() && upper((*next)->name) == part.name) extra(**next++, !wrote);
  }
  for (; next != order.end(); ++next) extra(**next, true);
}

// The functions hold w by reference, so the writer must outlive the list. The order has to agree
// with section_rank, as write_parts relies on it.
std::vector<BuiltinPart> document_parts(DocumentWriter &w) {
  return {{"NAME", [&w] { return w.name(); }},
          {"SYNOPSIS", [&w] { return w.synopsis(); }},
          {"DESCRIPTION", [&w] { return w.description(); }},
          {"OPTIONS", [&w] { return w.options(); }},
          {"HIDDEN OPTIONS", [&w] { return w.hidden(); }},
          {"COMMANDS", [&w] { return w.commands(); }},
          {"ENVIRONMENT", [&w] { return w.environment(); }},
          {"VERSION", [&w] { return w.version(); }}};
}

std::vector<EnvEntry> env_entries(const DocProgram &program) {
  std::vector<EnvEntry> out;
  for (const argwright_option *opt : program.view.options()) {
    if (!opt->env_name || (opt->is_hidden && program.settings.strict_hidden)) continue;
    std::string sentence = takes_argument(*opt)
                               ? " when the command line does not give it."
                               : " when the command line does not give it: 1, yes, true or on for on, "
                                 "0, no, false or off for off.";
    out.push_back({*opt->env_name, printed_text(*opt->long_name), sentence});
  }
  return out;
}

// The members are built in the order the struct declares them: help reads view, and program refers
// to both, so that order must stay. The settings and the command are references as well, so the
// parent's settings and its model must outlive this object.
CommandProgram::CommandProgram(const DocProgram &parent, const Command &command)
    : command(command),
      view(*command.model),
      help(view, parent.settings),
      program{view,
              help,
              parent.settings,
              parent.name,
              parent.date,
              parent.source,
              parent.arg_choices,
              {},
              parent.command_pages} {}

std::vector<std::unique_ptr<CommandProgram>> command_programs(const DocProgram &program) {
  std::vector<std::unique_ptr<CommandProgram>> out;
  // Each object is on the heap because its program refers to its own view and help; growing the
  // vector moves the pointers and leaves the objects where they are.
  for (const std::unique_ptr<Command> &command : program.view.commands())
    out.push_back(std::make_unique<CommandProgram>(program, *command));
  return out;
}


std::string command_summary(const Command &command) {
  return command.description ? one_line(printed_text(*command.description)) : "";
}

opt_text program_default(const argwright_option &opt) {
  // A flag has a default in every case: a flag_default of 1 is "on", and any other value is "off".
  if (option_kind(opt.kind).family == KindFamily::flag) return std::string(opt.flag_default == 1 ? "on" : "off");
  if (takes_argument(opt) && opt.default_value) return program_text(*opt.default_value);
  return std::nullopt;
}
