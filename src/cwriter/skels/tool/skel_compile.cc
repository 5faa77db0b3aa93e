// argwright_skelc: the build step that embeds a fragment template and writes its binding.
// Writes <f>_skel.inc with the text of <f>.skel as <f>_skel_data and the program the engine
// makes of it, so that the tool never parses its fragments at run time; for a fragment that
// declares its parameters, also the binding class <f>_gen_class (<f>.h and <f>.cc).
//
//   argwright_skelc [--binding DIR] [--depfile FILE] OUT NAME SKEL...
//
// NAME's own file is among the SKEL files; the others are what its $include$ places may
// name. As in the text-only embedding (cmake/embed_skel.cmake), the file's final newline is
// not part of the fragment and a file without one is refused. A malformed fragment stops
// the build with the engine's own message. --binding writes the binding into DIR (the
// header only when its text changes, so that its users are not rebuilt for a change of the
// fragment's text); --depfile lists for the build the files the fragment was made of: its
// own and those it includes.
//
// Declaring the parameters. A fragment with a binding begins with the lines that declare
// them, before any line of its text; handle_help.skel, for one, begins with
//
//   $# The handling of the help options.
//   $text: parser_name$
//   $text: long_option$ $# help, full-help or detailed-help
//   $flag: full_help detailed_help$
//
// and header.skel declares its slots with $slot: generate_enum_types ...$.
// - $text: ...$ declares text parameters, $flag: ...$ flags and $slot: generate_...$
//   slots (those of the file templates). $comment: ...$ declares texts that stand in C
//   comments, $literal: ...$ texts that stand in C string literals: the engine escapes them
//   where they are placed (skel_comment_text, c_literal_text).
// - $rows: t$ declares a table for $for t$; its columns are texts and flags named t.c, one
//   table to a declaration line. The binding has per table a structure t_row of its columns,
//   the number of rows t_rows and t, the function that fills a row. Names are separated by blanks; a kind may take
//   several lines, and a list may be empty ($text:$ declares a fragment without parameters).
// - The notes before the first declaration become the comment of the class; a note that
//   ends a declaration line becomes the comment of that line's members.
// - The declaration lines and the notes among them write nothing: the fragment's text
//   begins with its first other line.
// - The class <f>_gen_class has, in the order declared, a std::string member per text, a
//   bool member (false) per flag and per slot a std::string member named without generate_
//   (written in the slot's place; nothing when empty); then the members of the tables; and
//   generate_<f>, which renders the fragment with all of them. A binding is plain data:
//   its user fills it, then renders.
// - Parsing checks the declarations against the places of the fragment and of those it
//   includes (an included fragment declares nothing): a name used but not declared (a
//   misspelt place), declared but not used, declared twice or used as another kind stops
//   the build.
//
// A fragment without declarations gets no binding: it is included by another (in the tree,
// the c_source_* parts of c_source), or its binding is written by hand as src/skels/<f>.{h,cc}
// (which the build compiles as it is; it refuses a fragment that has both; no fragment of the
// tree has one now). Converting such a binding means adding the declarations to the fragment
// and removing the two files.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "skel.h"

namespace {

const char *program_name = "argwright_skelc";

std::string base_name(const std::string &path) {
  const std::string::size_type slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string::size_type dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool read_file(const std::string &path, std::string &text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool write_file(const std::string &path, const std::string &text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) std::fprintf(stderr, "%s: cannot write %s\n", program_name, path.c_str());
  return static_cast<bool>(file);
}

// The header of a binding is rewritten only when its text changes.
bool update_file(const std::string &path, const std::string &text) {
  std::string old;
  return (read_file(path, old) && old == text) || write_file(path, text);
}

bool is_column(const std::string &name) { return name.find('.') != std::string::npos; }
std::string table_of(const std::string &column) { return column.substr(0, column.find('.')); }
std::string column_of(const std::string &column) { return column.substr(column.find('.') + 1); }

// The binding, as cmake/embed_skel.cmake writes it too, byte for byte.
std::string binding_header(const std::string &name, const skel_interface &f) {
  std::string upper = name;
  for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The declaration lines of texts, flags and slots, in the order declared; a line of
  // columns (its first name table.column) and its note go to the row of that table.
  std::vector<std::pair<const skel_declaration *, const char *>> lines;
  for (const auto &[kind, type] :
       {std::make_pair(&f.texts, "text"), std::make_pair(&f.flags, "flag"), std::make_pair(&f.slots, "slot")})
    for (const skel_declaration &d : *kind) lines.emplace_back(&d, type);
  std::sort(lines.begin(), lines.end(),
            [](const auto &a, const auto &b) { return a.first->line < b.first->line; });
  auto declared = [&](const std::string *table, const char *margin) {
    std::string m;
    for (const auto &[d, type] : lines) {
      if (d->names.empty() ? table != nullptr
          : table          ? table_of(d->names[0]) != *table || !is_column(d->names[0])
                           : is_column(d->names[0]))
        continue;
      if (!d->note.empty()) m += std::string(margin) + "// " + d->note + "\n";
      for (const std::string &n : d->names) {
        const std::string member = table ? column_of(n) : n;
        if (*type == 't')
          m += std::string(margin) + "std::string " + member + ";\n";
        else if (*type == 'f')
          m += std::string(margin) + "bool " + member + " = false;\n";
        else
          m += std::string(margin) + "std::string " + n.substr(9) + ";  // written at $call " + n + "$\n";
      }
    }
    return m;
  };
  std::string members = declared(nullptr, "  ");
  for (const skel_declaration &d : f.tables) {
    if (!d.note.empty()) members += "  // " + d.note + "\n";
    for (const std::string &t : d.names)
      members += "  struct " + t + "_row {\n" + declared(&t, "    ") + "  };\n  std::size_t " + t +
                 "_rows = 0;\n  std::function<void(std::size_t, " + t + "_row &)> " + t + ";  // fills a row\n";
  }

  std::string h = "// Generated from " + name + ".skel by the build; do not edit.\n";
  for (const std::string &line : f.comment) h += line.empty() ? "//\n" : "// " + line + "\n";
  h += "#ifndef ARGWRIGHT_SKELS_" + upper + "_H\n#define ARGWRIGHT_SKELS_" + upper + "_H\n\n" +
       "#include <cstddef>\n#include <functional>\n#include <ostream>\n#include <string>\n\n" + "class " + name +
       "_gen_class {\n public:\n";
  if (!members.empty()) h += members + "\n";
  h += "  void generate_" + name + "(std::ostream &out, unsigned indent);\n";
  return h + "};\n\n#endif\n";
}

std::string braced_list(const std::string &items) {
  return items.empty() ? "              {},\n" : "              {\n" + items + "              },\n";
}

std::string binding_source(const std::string &name, const skel_interface &f) {
  std::string texts, flags, tables, cells;
  for (const skel_declaration &d : f.texts)
    for (const std::string &n : d.names)
      if (!is_column(n)) texts += "                  {\"" + n + "\", &" + n + "},\n";
  for (const skel_declaration &d : f.slots)
    for (const std::string &n : d.names)
      texts += "                  {\"" + n.substr(9) + "\", &" + n.substr(9) + "},\n";
  for (const skel_declaration &d : f.flags)
    for (const std::string &n : d.names)
      if (!is_column(n)) flags += "                  {\"" + n + "\", " + n + "},\n";
  for (const skel_declaration &d : f.tables)
    for (const std::string &t : d.names) {
      cells += "  " + t + "_row " + t + "_cells;\n";
      tables += "                  {\"" + t + "\", " + t + "_rows, 0,\n                   {\n";
      for (const auto *kind : {&f.texts, &f.flags})
        for (const skel_declaration &c : *kind)
          for (const std::string &n : c.names)
            if (is_column(n) && table_of(n) == t) {
              const std::string cell = "&" + t + "_cells." + column_of(n);
              tables += "                       {\"" + column_of(n) + "\", " +
                        (kind == &f.texts ? cell + ", nullptr" : "nullptr, " + cell) + "},\n";
            }
      tables += "                   },\n                   [&](std::size_t r) { " + t + "(r, " + t + "_cells); }},\n";
    }

  std::string c =
      "// Generated from " + name + ".skel by the build; do not edit.\n#include \"" + name + ".h\"\n\n";
  for (const std::string &inc : f.includes) c += "#include \"" + inc + "_skel.inc\"\n";
  c += "#include \"" + name + "_skel.inc\"\n#include \"skel.h\"\n\n";
  for (const std::string &inc : f.includes) c += "ARGWRIGHT_SKEL_REGISTER(" + inc + ");\n";
  if (!f.includes.empty()) c += "\n";
  c += "void " + name + "_gen_class::generate_" + name + "(std::ostream &out, unsigned indent) {\n" +
       cells + "  skel_render(ARGWRIGHT_SKEL(" + name + "),\n" + braced_list(texts) + braced_list(flags);
  if (tables.empty())
    c += "              out, indent);\n";
  else
    c += "              out, indent,\n              {},\n              {\n" + tables + "              });\n";
  return c + "}\n";
}

// A path in a depfile: blanks and the characters make gives a meaning escaped.
std::string depfile_path(const std::string &path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '\\' || c == '#' || c == ':') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char **argv) {
  std::string binding_dir, depfile;
  int first = 1;
  for (; first + 1 < argc; first += 2) {
    if (std::strcmp(argv[first], "--binding") == 0)
      binding_dir = argv[first + 1];
    else if (std::strcmp(argv[first], "--depfile") == 0)
      depfile = argv[first + 1];
    else
      break;
  }
  if (argc - first < 3) {
    std::fprintf(stderr, "usage: %s [--binding DIR] [--depfile FILE] OUT NAME SKEL...\n", argv[0]);
    return 2;
  }
  const std::string out_path = argv[first];
  const std::string name = argv[first + 1];
  // Texts and names stay alive until the end: the engine keeps their addresses.
  std::vector<std::unique_ptr<std::string>> texts, names;
  std::vector<std::string> paths;
  const std::string *own = nullptr;
  for (int i = first + 2; i < argc; ++i) {
    auto text = std::make_unique<std::string>();
    if (!read_file(argv[i], *text)) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
      return 1;
    }
    if (text->empty() || text->back() != '\n') {
      std::fprintf(stderr, "%s: a fragment file must end with a newline\n", argv[i]);
      return 1;
    }
    text->pop_back();
    names.push_back(std::make_unique<std::string>(base_name(argv[i])));
    paths.push_back(argv[i]);
    skel_register(names.back()->c_str(), text->c_str());
    if (*names.back() == name) own = text.get();
    texts.push_back(std::move(text));
  }
  if (!own) {
    std::fprintf(stderr, "%s: no file for fragment %s\n", argv[0], name.c_str());
    return 2;
  }

  const skel_interface f = skel_read_interface(name.c_str(), own->c_str());
  // Which fragments have a binding is settled when the build is configured.
  if (f.declares != !binding_dir.empty()) {
    std::fprintf(stderr, "%s: %s.skel %s its parameters now: run cmake again\n", argv[0], name.c_str(),
                 f.declares ? "declares" : "no longer declares");
    return 1;
  }

  std::ostringstream out;
  out << "// Generated from " << name << ".skel by argwright_skelc; do not edit.\n"
      << "#include \"skel.h\"\n\n"
      << "static const char " << name << "_skel_data[] = {\n  ";
  static const char hex[] = "0123456789abcdef";
  for (std::string::size_type i = 0; i < own->size(); ++i) {
    const unsigned char c = static_cast<unsigned char>((*own)[i]);
    out << "'\\x" << hex[c >> 4] << hex[c & 15] << "',";
    if (i % 16 == 15) out << "\n  ";
  }
  out << "'\\0'};\n";
  skel_write_program(name.c_str(), own->c_str(), out);
  if (!write_file(out_path, out.str())) return 1;

  if (!binding_dir.empty() && !(update_file(binding_dir + "/" + name + ".h", binding_header(name, f)) &&
                                write_file(binding_dir + "/" + name + ".cc", binding_source(name, f))))
    return 1;

  if (!depfile.empty()) {
    std::string deps = depfile_path(out_path) + ":";
    for (std::size_t i = 0; i < paths.size(); ++i) {
      bool used = *names[i] == name;
      for (const std::string &inc : f.includes) used = used || *names[i] == inc;
      if (used) deps += " " + depfile_path(paths[i]);
    }
    if (!write_file(depfile, deps + "\n")) return 1;
  }
  return 0;
}
