// The template engine: fragment text -> lines of tokens -> a flat program of pieces with
// jumps; rendering walks the program once. Embedded fragments get their program at build
// time (skel_write_program, run by argwright_skelc); any other text is parsed at its first
// use and cached by its address.
#include "skel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "bug.h"

namespace {

// Ends the run for a malformed fragment or a wrong call. Callers count on it not returning:
// closing_dollar and the column lookup of skel_render have no return value after it.
[[noreturn]] void fragment_bug(const char *fragment_name, const std::string &what) {
  std::fprintf(stderr, "argwright: fragment %s: %s\n", fragment_name, what.c_str());
  ARGWRIGHT_BUG();
}

bool is_name_char(char c) {
  return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A leading digit is refused, as is the empty text, so code that strips a known prefix has to
// check the remaining length itself.
bool is_identifier(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  return std::all_of(s.begin(), s.end(), is_name_char);
}

// substr stops at the end of s, so a text shorter than the prefix compares unequal and nothing is
// read past it.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A column of a table: table.column, both identifiers.
bool is_column(std::string_view s) {
  // The split is at the first dot; a second one makes the right part no identifier, so "a.b" is a
  // column and "a.b.c" is not.
  const std::string_view::size_type dot = s.find('.');
  return dot != std::string_view::npos && is_identifier(s.substr(0, dot)) && is_identifier(s.substr(dot + 1));
}

std::string_view table_of(std::string_view column) { return column.substr(0, column.find('.')); }

std::vector<std::string> sorted_unique(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// ---- Programs made at run time ----

struct owned_program {
  // view points into these members once finish_program has run. The object must then stay where it
  // is: a short pool may be stored inside the string itself, so even a move could leave view.pool
  // dangling.
  std::vector<skel_op> ops;
  std::vector<skel_atom> atoms;
  std::vector<skel_span> names;  // texts, then flags, then slots, then tables
  std::string pool;
  skel_program view{};
};

// An atom while parsing: its name is still a view into the fragment text.
struct parsed_atom {
  skel_atom_kind kind;
  // A condition is a list of || alternatives, each a list of && terms. For "a && b || c", b and c
  // have ends_conjunction set and c has ends_condition too.
  bool ends_conjunction;
  bool ends_condition;
  std::string_view name;
  // Unknown while parsing; compile fills it with a place in the flags for a plain or negated flag,
  // and in the texts for a comparison.
  unsigned index;
  std::string literal;
};

// Gives a name its number, by first use. The ops and atoms hold these numbers, so the lists may
// grow but must keep their order until finish_program writes them out.
unsigned intern(std::vector<std::string_view> &names, std::string_view name) {
  auto found = std::find(names.begin(), names.end(), name);
  if (found != names.end()) return static_cast<unsigned>(found - names.begin());
  names.push_back(name);
  return static_cast<unsigned>(names.size() - 1);
}

// ---- Registry of fragments for $include$ ----

struct registered {
  // The name is copied but the text is not: the registered text has to stay in memory for as long
  // as fragments that include it may be parsed.
  std::string name;
  const char *data;
};

std::vector<registered> &registry() {
  // Made at the first call, so a registration that runs while other static objects are being
  // initialized finds the list ready.
  static std::vector<registered> fragments;
  return fragments;
}

// The pointer is good until the next registration, which may move the list.
const registered *find_registered(std::string_view name) {
  for (const registered &r : registry())
    if (r.name == name) return &r;
  return nullptr;
}

// ---- Parsing ----

enum class tok : unsigned char { lit, text, call, if_, for_, else_, end };

// A token of the current line. A literal may join runs that are not adjacent in the text
// ("$$", text around an included fragment): its runs are pieces[first, last).
struct token {
  tok kind;
  bool blank;     // lit: only blanks
  unsigned size;  // lit: total length
  unsigned first, last;
  std::string_view name;  // text, call, for_
  unsigned cond;          // if_: first atom
};

struct piece {
  const char *p;
  unsigned n;
};

// Reads the text in one pass and holds only the current line's tokens; literal text is
// copied once, into the program's pool.
class parser {
 public:
  parser(const char *fragment_name, owned_program &out) : top_name_(fragment_name), out_(out) {}

  // The order matters: compiling a text place looks up its declared escape, so declarations are
  // read first. A last line without a newline is still in line_ and is finished by hand, and the
  // names go into the pool after the literals.
  void run(const char *fragment_data) {
    tokenize(top_name_, read_declarations(fragment_data));
    if (!line_.empty()) finish_line(false);
    if (!open_.empty()) fragment_bug(top_name_, "$if$ without $end$");
    if (interface_.declares) check_declarations();
    finish_program();
  }

  const skel_interface &interface() const { return interface_; }

 private:
  struct open_section {
    // Number of the op that opens the section, a branch or a loop. Its jump target is unknown
    // until $else$ or $end$ is reached and is filled in there.
    std::size_t branch;
    // Number of the jump that ends the $if$ part, patched at $end$; it has a meaning only with
    // has_else.
    std::size_t jump = 0;
    bool has_else = false;
    bool loop = false;  // $for$: ends with a jump back to the body
    unsigned lead = 0;  // blanks before the body's first place, while its line lasts
  };

  const char *top_name_;
  owned_program &out_;
  skel_interface interface_;
  std::vector<parsed_atom> atoms_;
  std::vector<std::string_view> texts_, flags_, slots_, tables_;
  std::vector<const char *> include_stack_;
  std::vector<token> line_;
  std::vector<piece> pieces_;
  std::vector<open_section> open_;
  unsigned line_offset_ = 0;
  // Sum of the leads of the open sections on the current line. Each lead is taken off again at
  // $else$ or $end$, and finish_line sets both the sum and the leads to 0.
  unsigned body_offset_ = 0;
  bool can_merge_ = false;  // the last op is a literal that nothing jumps past
  unsigned declaration_lines_ = 0;

  static std::string note_text(std::string_view note) {
    if (!note.empty() && note[0] == ' ') note.remove_prefix(1);
    return std::string(note);
  }

  // The lines at the top of the fragment that declare its parameters, and the notes among
  // them; returns where the fragment's text begins. Those lines write nothing, as notes.
  const char *read_declarations(const char *data) {
    const char *p = data;
    while (*p) {
      const char *nl = std::strchr(p, '\n');
      const std::string_view line(p, nl ? static_cast<std::size_t>(nl - p) : std::strlen(p));
      const std::string_view::size_type first = line.find_first_not_of(' ');
      if (first != std::string_view::npos && line.compare(first, 2, "$#") == 0) {
        // Notes above the first declaration describe the fragment and are kept; a note line below
        // it is skipped.
        if (!interface_.declares) interface_.comment.push_back(note_text(line.substr(first + 2)));
      } else if (std::vector<skel_declaration> *kind = declaration_kind(line)) {
        interface_.declares = true;
        kind->push_back(read_declaration(line));
        // Counts declaration lines and not lines of text, so notes in between leave no gap. The
        // number keeps the order of declarations that go to different lists.
        kind->back().line = declaration_lines_++;
      } else {
        break;
      }
      p = nl ? nl + 1 : p + line.size();
    }
    return p;
  }

  // Comment and literal texts go to the list of plain texts: they are filled in the same way and
  // differ in the escape alone, which read_declaration records.
  std::vector<skel_declaration> *declaration_kind(std::string_view line) {
    if (starts_with(line, "$text:") || starts_with(line, "$comment:") || starts_with(line, "$literal:"))
      return &interface_.texts;
    if (starts_with(line, "$flag:")) return &interface_.flags;
    if (starts_with(line, "$slot:")) return &interface_.slots;
    if (starts_with(line, "$rows:")) return &interface_.tables;
    return nullptr;
  }

  skel_declaration read_declaration(std::string_view line) {
    const bool slot = starts_with(line, "$slot:");
    // Length of the opening keyword with its '$' and ':', nine characters for "$comment:" and
    // "$literal:" and six for the other four.
    const std::string_view::size_type start = starts_with(line, "$comment:") ? 9 : starts_with(line, "$literal:") ? 9 : 6;
    const std::string_view::size_type close = line.find('$', start);
    if (close == std::string_view::npos) fragment_bug(top_name_, "a declaration is not closed on its line");
    skel_declaration d;
    d.comment = starts_with(line, "$comment:");
    d.literal = starts_with(line, "$literal:");
    for (std::string_view::size_type p = start; p < close;) {
      if (line[p] == ' ') {
        ++p;
        continue;
      }
      std::string_view::size_type stop = std::min(line.find(' ', p), close);
      const std::string_view name = line.substr(p, stop - p);
      // Texts and flags may be columns. A slot or a table name may not, so a dot in one of those
      // is a bad name.
      const bool column = !slot && !starts_with(line, "$rows:") && is_column(name);
      if ((!is_identifier(name) && !column) || (slot && (!starts_with(name, "generate_") || name.size() == 9)))
        fragment_bug(top_name_, "bad name \"" + std::string(name) + "\" in a declaration");
      d.names.emplace_back(name);
      p = stop;
    }
    // The binding makes a line of columns members of one table's row.
    for (const std::string &name : d.names)
      if (is_column(d.names[0]) != is_column(name) || (is_column(name) && table_of(d.names[0]) != table_of(name)))
        fragment_bug(top_name_, "a declaration line names the columns of one table, or no columns");
    std::string_view rest = line.substr(close + 1);
    // With nothing but blanks after the closing '$' the search gives npos, and min turns that into
    // "remove it all"; remove_prefix must not be given more than the length.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (starts_with(rest, "$#"))
      d.note = note_text(rest.substr(2));
    else if (!rest.empty())
      fragment_bug(top_name_, "only a note may follow a declaration on its line");
    return d;
  }

  // Every name of the fragment and of what it includes is declared once, as what it is
  // used as; every declared name is used.
  void check_declarations() const {
    std::vector<std::string_view> declared;  // a slot by its text parameter's name
    // One name space serves texts, flags, tables and slots. A slot enters without its "generate_",
    // because skel_render looks for a text of that shorter name to fill it: the slot generate_body
    // and a text body would be given the same parameter.
    auto once = [&](std::string_view name) {
      if (std::find(declared.begin(), declared.end(), name) != declared.end())
        fragment_bug(top_name_, "declares \"" + std::string(name) + "\" twice");
      declared.push_back(name);
    };
    for (const auto *kind : {&interface_.texts, &interface_.flags, &interface_.tables})
      for (const skel_declaration &d : *kind)
        for (const std::string &name : d.names) once(name);
    for (const skel_declaration &d : interface_.slots)
      for (const std::string &name : d.names) once(std::string_view(name).substr(9));
    // Checks both directions for one kind, so a name declared as a flag but compared with a text
    // is reported as well as one declared and left unused.
    auto check = [&](const char *kind, const std::vector<skel_declaration> &of_kind,
                     const std::vector<std::string_view> &used) {
      auto has = [&](std::string_view name) {
        for (const skel_declaration &d : of_kind)
          if (std::find(d.names.begin(), d.names.end(), name) != d.names.end()) return true;
        return false;
      };
      for (std::string_view name : used)
        if (!has(name))
          fragment_bug(top_name_, "uses the " + std::string(kind) + " \"" + std::string(name) +
                                      "\" and does not declare it as one");
      for (const skel_declaration &d : of_kind)
        for (const std::string &name : d.names)
          if (std::find(used.begin(), used.end(), name) == used.end())
            fragment_bug(top_name_, "declares the " + std::string(kind) + " \"" + name + "\" and does not use it");
    };
    check("text", interface_.texts, texts_);
    check("flag", interface_.flags, flags_);
    check("slot", interface_.slots, slots_);
    check("table", interface_.tables, tables_);
  }

  // Joins neighbouring literal runs into one token, so finish_line and lead_at see a stretch of
  // text as a single token however many runs it came from.
  void add_literal(const char *p, unsigned n, bool blank) {
    if (!line_.empty() && line_.back().kind == tok::lit) {
      token &t = line_.back();
      piece &last = pieces_.back();
      // A run that goes on where the last one stopped just lengthens it. After "$$" the next text
      // starts one character further on, and after an include it lies in another text, so those
      // need a piece of their own.
      if (last.p + last.n == p) {
        last.n += n;
      } else {
        pieces_.push_back(piece{p, n});
        ++t.last;
      }
      t.size += n;
      t.blank = t.blank && blank;
      return;
    }
    const unsigned first = static_cast<unsigned>(pieces_.size());
    pieces_.push_back(piece{p, n});
    line_.push_back(token{tok::lit, blank, n, first, first + 1, {}, 0});
  }

  void add(tok kind, std::string_view name = {}, unsigned cond = 0) {
    line_.push_back(token{kind, false, 0, 0, 0, name, cond});
  }

  // The '$' that closes the place opened just before p; quoted texts of conditions may
  // hold a '$'.
  static const char *closing_dollar(const char *fragment_name, const char *p) {
    for (; *p; ++p) {
      if (*p == '$') return p;
      if (*p == '\n') break;
      if (*p == '"') {
        // Inside quotes a '$' is text and a backslash hides the character after it. A quote still
        // open at the end of the line leaves the loop and ends in the error below.
        for (++p; *p && *p != '"' && *p != '\n'; ++p)
          if (*p == '\\' && p[1]) ++p;
        if (*p != '"') break;
      }
    }
    fragment_bug(fragment_name, "a '$' is not closed on its line");
  }

  // Reads terms joined by && and ||, with no parentheses, and appends them to atoms_. The caller
  // notes the size of atoms_ beforehand, which is where the condition starts.
  void parse_condition(const char *fragment_name, std::string_view text) {
    std::string_view::size_type p = 0;
    auto skip_blanks = [&] {
      while (p < text.size() && text[p] == ' ') ++p;
    };
    auto fail = [&](const char *what) {
      fragment_bug(fragment_name, std::string(what) + " in condition \"" + std::string(text) + "\"");
    };
    for (;;) {
      skip_blanks();
      parsed_atom a{skel_atom_flag, false, false, {}, 0, {}};
      if (p < text.size() && text[p] == '!') {
        a.kind = skel_atom_not_flag;
        ++p;
        skip_blanks();
      }
      std::string_view::size_type start = p;
      while (p < text.size() && (is_name_char(text[p]) || text[p] == '.')) ++p;
      // The scan takes dots so that it can read a column; the check after it refuses names such as
      // "a." or ".b".
      a.name = text.substr(start, p - start);
      if (!is_identifier(a.name) && !is_column(a.name)) fail("a name is expected");
      skip_blanks();
      // A name after '!' is not compared: in !a == "x" the == is met where && or || is expected,
      // and parsing fails.
      if (a.kind == skel_atom_flag && p + 1 < text.size() && (text[p] == '=' || text[p] == '!') &&
          text[p + 1] == '=') {
        a.kind = text[p] == '=' ? skel_atom_equal : skel_atom_not_equal;
        p += 2;
        skip_blanks();
        if (p >= text.size() || text[p] != '"') fail("a quoted text is expected");
        for (++p;; ++p) {
          if (p >= text.size()) fail("unterminated text");
          if (text[p] == '"') break;
          // A backslash is dropped and the next character taken as it stands: \" gives a quote,
          // and \n gives the letter n, not a line break.
          if (text[p] == '\\' && p + 1 < text.size()) ++p;
          a.literal += text[p];
        }
        ++p;
        skip_blanks();
      }
      atoms_.push_back(std::move(a));
      if (p == text.size()) {
        atoms_.back().ends_conjunction = atoms_.back().ends_condition = true;
        return;
      }
      // && leaves both marks unset, so the next atom belongs to the same alternative.
      if (text.compare(p, 2, "||") == 0)
        atoms_.back().ends_conjunction = true;
      else if (text.compare(p, 2, "&&") != 0)
        fail("&& or || is expected");
      p += 2;
    }
  }

  void tokenize(const char *fragment_name, const char *data) {
    // The stack holds the fragments being read, so an inclusion that leads back to one of them,
    // directly or through others, stops here instead of recursing without end. Including the same
    // fragment twice in a row is fine.
    for (const char *open : include_stack_)
      if (std::strcmp(open, fragment_name) == 0) fragment_bug(fragment_name, "includes itself");
    include_stack_.push_back(fragment_name);
    const char *p = data;
    while (*p) {
      if (*p == '\n') {
        finish_line(true);
        ++p;
        continue;
      }
      if (*p != '$') {
        const char *stop = p + std::strcspn(p, "$\n");
        const char *q = p;
        while (q < stop && *q == ' ') ++q;
        add_literal(p, static_cast<unsigned>(stop - p), q == stop);
        p = stop;
        continue;
      }
      if (p[1] == '$') {
        // Takes the first '$' of the pair as literal text. It is marked as not blank, so a line
        // holding it is never reduced to its directives.
        add_literal(p, 1, false);
        p += 2;
        continue;
      }
      if (p[1] == '#') {
        // A note alone on its line (after blanks) takes the line's blanks with it.
        if (line_.size() == 1 && line_.back().kind == tok::lit && line_.back().blank) {
          pieces_.clear();
          line_.clear();
        }
        // The note swallows its newline without finishing the line. After other text, as in "a $#
        // note", the tokens already read stay in line_ and the next line of the fragment continues
        // them.
        const char *nl = std::strchr(p, '\n');
        p = nl ? nl + 1 : p + std::strlen(p);
        continue;
      }
      const char *close = closing_dollar(fragment_name, p + 1);
      const std::string_view place(p + 1, static_cast<std::size_t>(close - p - 1));
      p = close + 1;
      // The keywords are tested before text places, since "else" and "end" are identifiers too and
      // would otherwise be read as parameters.
      if (place == "else") {
        add(tok::else_);
      } else if (place == "end") {
        add(tok::end);
      } else if (starts_with(place, "if ")) {
        const unsigned cond = static_cast<unsigned>(atoms_.size());
        parse_condition(fragment_name, place.substr(3));
        add(tok::if_, {}, cond);
      } else if (starts_with(place, "for ")) {
        std::string_view name = place.substr(4);
        if (!is_identifier(name)) fragment_bug(fragment_name, "bad table name \"" + std::string(name) + "\"");
        add(tok::for_, name);
      } else if (starts_with(place, "call ")) {
        std::string_view name = place.substr(5);
        if (!is_identifier(name) || !starts_with(name, "generate_") || name.size() == 9)
          fragment_bug(fragment_name, "bad slot name \"" + std::string(name) + "\"");
        add(tok::call, name);
      } else if (starts_with(place, "include ")) {
        std::string_view name = place.substr(8);
        const registered *found = find_registered(name);
        if (!found) fragment_bug(fragment_name, "includes unknown fragment \"" + std::string(name) + "\"");
        std::vector<std::string> &includes = interface_.includes;
        if (std::find(includes.begin(), includes.end(), found->name) == includes.end())
          includes.push_back(found->name);
        // The included text is read into the same token line: its first line continues the one
        // that holds the $include$, and what follows the $include$ continues its last line if that
        // has no newline.
        tokenize(found->name.c_str(), found->data);
      } else if (starts_with(place, "text:") || starts_with(place, "flag:") || starts_with(place, "slot:") ||
                 starts_with(place, "rows:") || starts_with(place, "comment:") || starts_with(place, "literal:")) {
        fragment_bug(fragment_name, include_stack_.size() > 1
                                        ? "declares parameters but is included: the includer declares them"
                                        : "a declaration stands only in the lines at the top of the fragment");
      } else if ((is_identifier(place) && place != "if" && place != "for" && place != "call" && place != "include") ||
                 is_column(place)) {
        add(tok::text, place);
      } else {
        fragment_bug(fragment_name, "malformed place \"$" + std::string(place) + "$\"");
      }
    }
    include_stack_.pop_back();
  }

  static bool is_directive(const token &t) {
    return t.kind == tok::if_ || t.kind == tok::for_ || t.kind == tok::else_ || t.kind == tok::end;
  }
  static bool is_blank_lit(const token &t) { return t.kind == tok::lit && t.blank; }

  // Blanks at line_[i] that lead directly to a place or a section.
  unsigned lead_at(std::size_t i) const {
    if (i + 1 >= line_.size() || !is_blank_lit(line_[i])) return 0;
    tok next = line_[i + 1].kind;
    return next == tok::text || next == tok::call || next == tok::if_ || next == tok::for_ ? line_[i].size : 0;
  }

  // Extends the last literal op where it can. That works because during parsing the pool receives
  // literals alone, so the last op's text always ends at the end of the pool.
  void literal(const char *p, unsigned n) {
    if (can_merge_)
      out_.ops.back().size += n;
    else
      out_.ops.push_back(skel_op{skel_op_lit, false, 0, 0, static_cast<unsigned>(out_.pool.size()), n});
    out_.pool.append(p, n);
    can_merge_ = true;
  }

  void place(skel_op_kind kind, unsigned index, unsigned offset, bool block) {
    out_.ops.push_back(skel_op{kind, block, 0, offset, index, 0});
    can_merge_ = false;
  }

  unsigned here() const { return static_cast<unsigned>(out_.ops.size()); }

  // Applies the line rules to the tokens of one line and compiles them: a line of only
  // blanks and section directives keeps just the directives and loses its newline; a line
  // of blanks and one slot (with a newline) becomes a block place.
  void finish_line(bool has_newline) {
    std::size_t directives = 0, calls = 0, others = 0;
    for (const token &t : line_) {
      if (is_directive(t))
        ++directives;
      else if (t.kind == tok::call)
        ++calls;
      else if (!is_blank_lit(t))
        ++others;
    }
    // The blanks and the newline of such a line are dropped, so sections can be indented in the
    // fragment without a trace in the output.
    if (directives > 0 && calls == 0 && others == 0) {
      for (std::size_t k = 0; k < line_.size(); ++k)
        if (is_directive(line_[k])) compile(k, true);
    } else if (calls == 1 && directives == 0 && others == 0 && has_newline) {
      std::size_t k = 0;
      unsigned blanks = 0;
      // The blanks become the offset of the place and are not written as a literal, so an empty
      // slot leaves neither blanks nor an empty line. Blanks after the slot are dropped.
      if (line_[k].kind == tok::lit) blanks = line_[k++].size;
      place(skel_op_slot, intern(slots_, line_[k].name), blanks, true);
    } else {
      // The blanks that start the line are still written as a literal; the offset repeats them for
      // the later lines of a text with line breaks. In "    $x$" the second line of x also starts
      // four columns in.
      line_offset_ = lead_at(0);
      for (std::size_t k = 0; k < line_.size(); ++k) compile(k, false);
      if (has_newline) literal("\n", 1);
    }
    // Offsets restart on the next line.
    line_offset_ = 0;
    body_offset_ = 0;
    // A section may stay open over many lines, but its lead belongs to the line it was opened on;
    // left in place, it would be subtracted from a body_offset_ that is already 0.
    for (open_section &s : open_) s.lead = 0;
    line_.clear();
    pieces_.clear();
  }

  // directives_only: the line's other tokens are dropped, so nothing leads a body.
  void compile(std::size_t k, bool directives_only) {
    const token &t = line_[k];
    switch (t.kind) {
      case tok::lit:
        for (unsigned i = t.first; i < t.last; ++i) literal(pieces_[i].p, pieces_[i].n);
        break;
      case tok::text:
        in_its_loop(t.name);
        place(skel_op_text, intern(texts_, t.name), line_offset_ + body_offset_, false);
        out_.ops.back().escape = declared_escape(t.name);
        break;
      case tok::call:
        place(skel_op_slot, intern(slots_, t.name), line_offset_ + body_offset_, false);
        break;
      case tok::if_: {
        for (unsigned i = t.cond;; ++i) {
          parsed_atom &a = atoms_[i];
          in_its_loop(a.name);
          a.index = a.kind == skel_atom_flag || a.kind == skel_atom_not_flag ? intern(flags_, a.name)
                                                                             : intern(texts_, a.name);
          if (a.ends_condition) break;
        }
        // Pushed before the op is written, so the size of ops is the number the branch is about to
        // get.
        open_.push_back(open_section{out_.ops.size()});
        place(skel_op_branch, t.cond, 0, false);
        // Blanks just inside the section add to the offset: in "  $if a$  $x$$end$" the line gives
        // 2 and the body 2, so later lines of x start at column 4.
        open_.back().lead = directives_only ? 0 : lead_at(k + 1);
        body_offset_ += open_.back().lead;
        break;
      }
      case tok::for_: {
        // Sections of this kind cannot nest, because a render keeps a single row counter.
        for (const open_section &s : open_)
          if (s.loop) fragment_bug(top_name_, "a $for$ inside a $for$");
        open_.push_back(open_section{out_.ops.size()});
        open_.back().loop = true;
        place(skel_op_loop, intern(tables_, t.name), 0, false);
        open_.back().lead = directives_only ? 0 : lead_at(k + 1);
        body_offset_ += open_.back().lead;
        break;
      }
      case tok::else_: {
        if (open_.empty()) fragment_bug(top_name_, "$else$ without $if$");
        if (open_.back().loop) fragment_bug(top_name_, "$else$ in a $for$");
        if (open_.back().has_else) fragment_bug(top_name_, "a second $else$");
        open_section &s = open_.back();
        s.has_else = true;
        s.jump = out_.ops.size();
        // The first part jumps over the second. For "$if a$X$else$Y$end$" the ops are 0 branch, 1
        // X, 2 jump, 3 Y: the branch goes to 3 when a is false, and $end$ sets the jump to 4.
        place(skel_op_jump, 0, 0, false);
        out_.ops[s.branch].size = here();
        body_offset_ -= s.lead;
        s.lead = directives_only ? 0 : lead_at(k + 1);
        body_offset_ += s.lead;
        break;
      }
      case tok::end: {
        if (open_.empty()) fragment_bug(top_name_, "$end$ without $if$");
        open_section &s = open_.back();
        // A loop gets one more op that repeats the body. With a body of one op the loop is op 0,
        // the body 1 and the repeat 2: the repeat goes back to 1, and a table without rows goes
        // from 0 to 3.
        if (s.loop) {
          // Back to the first op of the body while rows are left.
          out_.ops.push_back(skel_op{skel_op_next, false, 0, 0, out_.ops[s.branch].index,
                                     static_cast<unsigned>(s.branch + 1)});
        }
        out_.ops[s.has_else ? s.jump : s.branch].size = here();
        body_offset_ -= s.lead;
        open_.pop_back();
        // The section's jump lands on the next op. If the text after $end$ were merged into the
        // last literal of the body, it would be skipped together with the body.
        can_merge_ = false;
        break;
      }
    }
  }

  // How a text is escaped where it is placed: skel_op::escape.
  unsigned char declared_escape(std::string_view name) const {
    for (const skel_declaration &d : interface_.texts)
      if (std::find(d.names.begin(), d.names.end(), name) != d.names.end()) return d.comment ? 1 : d.literal ? 2 : 0;
    return 0;
  }

  // A column is placed only inside the $for$ of its table.
  void in_its_loop(std::string_view name) const {
    if (!is_column(name)) return;
    // The op that opened a loop holds the number of its table, so the table's name is found
    // through it. The render relies on this check: a column has no value until a row is bound.
    for (const open_section &s : open_)
      if (s.loop && tables_[out_.ops[s.branch].index] == table_of(name)) return;
    fragment_bug(top_name_, "uses the column \"" + std::string(name) + "\" outside the $for$ of its table");
  }

  // Names and the texts of conditions go after the literal text in the pool.
  skel_span pooled(std::string_view s) {
    skel_span span{static_cast<unsigned>(out_.pool.size()), static_cast<unsigned>(s.size())};
    out_.pool.append(s.data(), s.size());
    return span;
  }

  void finish_program() {
    // Runs once parsing is over. Pooling a name any earlier would put it between two literals that
    // are later merged into one op.
    for (const parsed_atom &a : atoms_) {
      const skel_span literal = pooled(a.literal);
      out_.atoms.push_back(skel_atom{a.kind, a.ends_conjunction, a.ends_condition, a.index, literal.start, literal.size});
    }
    for (const auto *names : {&texts_, &flags_, &slots_, &tables_})
      for (std::string_view name : *names) out_.names.push_back(pooled(name));
    // The pointers are taken last, when the vectors and the pool no longer grow; growth could move
    // their storage. The four kinds of names share one array, each starting where the one before
    // it ends.
    skel_program &v = out_.view;
    v.ops = out_.ops.data();
    v.op_count = static_cast<unsigned>(out_.ops.size());
    v.atoms = out_.atoms.data();
    v.atom_count = static_cast<unsigned>(out_.atoms.size());
    v.texts = out_.names.data();
    v.text_count = static_cast<unsigned>(texts_.size());
    v.flags = v.texts + v.text_count;
    v.flag_count = static_cast<unsigned>(flags_.size());
    v.slots = v.flags + v.flag_count;
    v.slot_count = static_cast<unsigned>(slots_.size());
    v.tables = v.slots + v.slot_count;
    v.table_count = static_cast<unsigned>(tables_.size());
    v.pool = out_.pool.data();
    v.pool_size = static_cast<unsigned>(out_.pool.size());
  }
};

// ---- The cache of programs, by the address of their text ----

struct cached {
  // The key is the address and the text is not compared, so a text given to skel_render must keep
  // its address and its content for the rest of the run.
  const char *data;
  const skel_program *program;
  std::unique_ptr<owned_program> owned;  // parsed at run time
  std::unique_ptr<skel_names> names;     // made when first asked for
};

// A run renders a few dozen fragments: a list is enough.
std::vector<cached> &cache() {
  static std::vector<cached> entries;
  return entries;
}

// A text not yet known is parsed at once, so its faults show at its first use. The reference is
// good until the next new entry, which may move the list; the program itself stays where it is.
cached &entry(const char *fragment_name, const char *fragment_data) {
  std::vector<cached> &entries = cache();
  for (cached &c : entries)
    if (c.data == fragment_data) return c;
  auto owned = std::make_unique<owned_program>();
  owned->ops.reserve(std::strlen(fragment_data) / 16 + 8);
  parser(fragment_name, *owned).run(fragment_data);
  const skel_program *program = &owned->view;
  // The program's address is taken before owned is moved. Moving the pointer leaves the program in
  // place on the heap, so the address stays right even when the list grows.
  entries.push_back(cached{fragment_data, program, std::move(owned), nullptr});
  return entries.back();
}

std::string_view name_at(const skel_program &p, const skel_span &s) { return {p.pool + s.start, s.size}; }

const skel_names &names_of(cached &c) {
  // Made once for each program and kept. A column is left out, because callers pass it inside its
  // table.
  if (!c.names) {
    // The columns of tables are passed with their table, not by name.
    auto strings = [&](const skel_span *spans, unsigned count) {
      std::vector<std::string> v;
      for (unsigned i = 0; i < count; ++i)
        if (!is_column(name_at(*c.program, spans[i]))) v.emplace_back(name_at(*c.program, spans[i]));
      return sorted_unique(std::move(v));
    };
    const skel_program &p = *c.program;
    c.names = std::make_unique<skel_names>(
        skel_names{strings(p.texts, p.text_count), strings(p.flags, p.flag_count), strings(p.slots, p.slot_count),
                   strings(p.tables, p.table_count)});
  }
  return *c.names;
}

skel_render_hook &render_hook() {
  static skel_render_hook hook;
  return hook;
}

// A caller's name (NUL-terminated) against a name of the fragment.
bool same_name(const char *name, std::string_view v) {
  // The first characters are compared first, which settles most mismatches cheaply. The last test
  // refuses a longer name: "rows" does not match "row", since its fourth character is not the end.
  return name[0] == v[0] && std::strncmp(name, v.data(), v.size()) == 0 && name[v.size()] == '\0';
}

template <typename T>
const T *find_named(std::initializer_list<T> list, std::string_view name) {
  for (const T &item : list)
    if (same_name(item.name, name)) return &item;
  return nullptr;
}

// Sorted, with repeats: a name passed twice is a fault of the caller that the hook shows.
template <typename T>
std::vector<std::string> passed_names(std::initializer_list<T> list) {
  std::vector<std::string> names;
  for (const T &item : list) names.push_back(item.name);
  std::sort(names.begin(), names.end());
  return names;
}

// Writes straight to the stream's buffer (ostream::write builds a sentry per call); a
// short write marks the stream bad, as write would.
void put(std::ostream &out, const char *p, std::size_t n) {
  if (n == 0 || !out.good()) return;
  if (out.rdbuf()->sputn(p, static_cast<std::streamsize>(n)) != static_cast<std::streamsize>(n))
    out.setstate(std::ios::badbit);
}

void put_blanks(std::ostream &out, std::size_t n) {
  static const char blanks[] = "                                                                ";
  const std::size_t chunk = sizeof blanks - 1;
  for (; n > chunk; n -= chunk) put(out, blanks, chunk);
  put(out, blanks, n);
}

// Whether skel_comment_text changes the text: most texts hold none of its characters.
bool needs_comment_escape(const std::string &text) {
  // A quick test for the characters that could need a change. A lone '*' passes it too, and costs
  // no more than a copy that turns out equal.
  for (char c : text)
    if (c == '*' || c == '/' || c == '?') return true;
  return false;
}

// Whether c_literal_text changes the text.
bool needs_literal_escape(const std::string &text) {
  for (char c : text)
    if (c == '\\' || c == '?' || c == '\n' || c == '\r') return true;
  return false;
}

// What a render writes, handed to the stream in large pieces: a stream takes long over
// many small ones. Whoever else writes to the stream (a callback) gets it flushed.
class sink {
 public:
  // Keeps a reference to the stream, and the destructor writes what is left. The stream therefore
  // has to outlive the sink, and its content is complete after the sink is gone or stream() has
  // been called.
  explicit sink(std::ostream &out) : out_(out) {}
  ~sink() { flush(); }
  sink(const sink &) = delete;
  sink &operator=(const sink &) = delete;
  void write(const char *p, std::size_t n) {
    // Text that does not fit first pushes out what is waiting, which keeps the order. More than
    // the buffer's 2048 bytes goes straight to the stream after that, in one piece.
    if (used_ + n > sizeof buffer_) {
      flush();
      if (n > sizeof buffer_) {
        put(out_, p, n);
        return;
      }
    }
    std::memcpy(buffer_ + used_, p, n);
    used_ += n;
  }
  void blanks(std::size_t n) {
    static const char spaces[] = "                                                                ";
    for (; n > sizeof spaces - 1; n -= sizeof spaces - 1) write(spaces, sizeof spaces - 1);
    write(spaces, n);
  }
  // A text, with indent blanks after every newline that has more after it.
  void text(const std::string &text, unsigned indent) {
    const char *p = text.data();
    const char *end = p + text.size();
    for (;;) {
      // Without an indent there is nothing to insert, so the text goes out whole with no search
      // for newlines.
      const char *nl = indent ? static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))) : nullptr;
      if (!nl) {
        write(p, static_cast<std::size_t>(end - p));
        return;
      }
      write(p, static_cast<std::size_t>(nl + 1 - p));
      p = nl + 1;
      if (p < end) blanks(indent);
    }
  }
  // Flushes before handing the stream out, so what a callback writes comes after all the text
  // rendered so far. The caller should ask for it anew each time and not keep it across writes.
  std::ostream &stream() {
    flush();
    return out_;
  }

 private:
  void flush() {
    put(out_, buffer_, used_);
    used_ = 0;
  }
  std::ostream &out_;
  std::size_t used_ = 0;
  char buffer_[2048];
};

// Per-render tables, on the stack for the usual few names.
template <typename T>
class scratch {
 public:
  // Up to 64 entries use the local array, whose pointers and numbers start out unset: each entry
  // has to be assigned before it is read.
  explicit scratch(std::size_t n) {
    if (n > sizeof local_ / sizeof local_[0]) {
      heap_ = std::make_unique<T[]>(n);
      p_ = heap_.get();
    }
  }
  T &operator[](std::size_t i) { return p_[i]; }

 private:
  T local_[64];
  std::unique_ptr<T[]> heap_;
  T *p_ = local_;
};

void write_bytes(std::ostream &out, const char *p, std::size_t n) {
  static const char hex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    // One character constant for each byte: quotes and line breaks need no case of their own, and
    // the closing quote ends the hex escape, which in a string would also take in a following
    // digit.
    out << "'\\x" << hex[c >> 4] << hex[c & 15] << "',";
    if (i % 16 == 15) out << "\n  ";
  }
}

}  // namespace

std::string skel_comment_text(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // "*/" would end the comment, "/*" draws a warning.
    if ((text[i] == '*' || text[i] == '/') && i + 1 < text.size() && text[i + 1] == (text[i] == '*' ? '/' : '*'))
      out += ' ';
    else if (text[i] == '?' && i > 0 && text[i - 1] == '?' && i + 1 < text.size() &&
             std::strchr("=(/)'<!>-", text[i + 1]) && text[i + 1] != '\0')
      out.replace(out.size() - 1, 1, "\\?");
  }
  return out;
}


// Writes a text into a line the caller has already started: the first line gets no blanks, nor
// does the end after a final newline. With indent 2, "a\nb\n" comes out as "a\n  b\n".
void generate_string(const std::string &text, std::ostream &out, unsigned indent) {
  const char *p = text.data();
  const char *end = p + text.size();
  if (indent == 0) {
    put(out, p, text.size());
    return;
  }
  for (;;) {
    const char *nl = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!nl) {
      put(out, p, static_cast<std::size_t>(end - p));
      return;
    }
    put(out, p, static_cast<std::size_t>(nl + 1 - p));
    p = nl + 1;
    if (p < end) put_blanks(out, indent);
  }
}

bool skel_register(const char *fragment_name, const char *fragment_data) {
  // The same fragment may be registered again, from another copy of its text as well, and the
  // first one is kept. Two different texts under one name stop the run, since an $include$ could
  // mean either.
  if (const registered *r = find_registered(fragment_name)) {
    if (r->data != fragment_data && std::strcmp(r->data, fragment_data) != 0)
      fragment_bug(fragment_name, "registered twice with different texts");
    return true;
  }
  registry().push_back(registered{fragment_name, fragment_data});
  return true;
}

// Called from the initializer that skel_write_program emits, so the program is in the list before
// a render asks for that text, and entry finds it by the address instead of parsing.
bool skel_use_compiled(const char *fragment_data, const skel_program *program) {
  std::vector<cached> &entries = cache();
  if (entries.empty()) entries.reserve(64);
  entries.push_back(cached{fragment_data, program, nullptr, nullptr});
  return true;
}

void skel_write_program(const char *fragment_name, const char *fragment_data, std::ostream &out) {
  const skel_program &p = *entry(fragment_name, fragment_data).program;
  const std::string n = fragment_name;
  // An array without elements is not valid C++, so an empty part is not written and its pointer is
  // null, with a count of 0.
  const std::string pool = p.pool_size ? n + "_skel_pool" : "nullptr";
  const std::string ops = p.op_count ? n + "_skel_ops" : "nullptr";
  const std::string atoms = p.atom_count ? n + "_skel_atoms" : "nullptr";
  const unsigned name_count = p.text_count + p.flag_count + p.slot_count + p.table_count;
  const std::string names = name_count ? n + "_skel_names" : "nullptr";
  if (p.pool_size) {
    out << "static const char " << pool << "[] = {\n  ";
    write_bytes(out, p.pool, p.pool_size);
    out << "};\n";
  }
  if (p.op_count) {
    out << "static const skel_op " << ops << "[] = {\n";
    for (unsigned i = 0; i < p.op_count; ++i) {
      const skel_op &o = p.ops[i];
      // The values are written by position: their order here has to follow the order of the fields
      // of skel_op, and likewise for the atoms, the spans and the program below.
      out << "  {" << unsigned(o.kind) << ", " << o.block << ", " << unsigned(o.escape) << ", " << o.offset << ", " << o.index << ", " << o.size << "},\n";
    }
    out << "};\n";
  }
  if (p.atom_count) {
    out << "static const skel_atom " << atoms << "[] = {\n";
    for (unsigned i = 0; i < p.atom_count; ++i) {
      const skel_atom &a = p.atoms[i];
      out << "  {" << unsigned(a.kind) << ", " << a.ends_conjunction << ", " << a.ends_condition << ", " << a.index
          << ", " << a.literal << ", " << a.literal_size << "},\n";
    }
    out << "};\n";
  }
  if (name_count) {
    out << "static const skel_span " << names << "[] = {\n";
    for (const auto &[spans, count] : {std::make_pair(p.texts, p.text_count), std::make_pair(p.flags, p.flag_count),
                                       std::make_pair(p.slots, p.slot_count), std::make_pair(p.tables, p.table_count)})
      for (unsigned i = 0; i < count; ++i)
        out << "  {" << spans[i].start << ", " << spans[i].size << "},  // " << name_at(p, spans[i]) << "\n";
    out << "};\n";
  }
  // Start of one kind's names in the shared array. With 3 texts and 2 flags the flags start at
  // names + 3 and the slots at names + 5.
  auto at = [&](unsigned i) { return name_count ? names + " + " + std::to_string(i) : std::string("nullptr"); };
  out << "static const skel_program " << n << "_skel_program = {\n"
      << "  " << ops << ", " << p.op_count << ", " << atoms << ", " << p.atom_count << ",\n"
      << "  " << at(0) << ", " << p.text_count << ", " << at(p.text_count) << ", " << p.flag_count << ", "
      << at(p.text_count + p.flag_count) << ", " << p.slot_count << ", "
      << at(p.text_count + p.flag_count + p.slot_count) << ", " << p.table_count << ",\n"
      << "  " << pool << ", " << p.pool_size << "};\n"
      << "[[maybe_unused]] static const bool " << n << "_skel_compiled = skel_use_compiled(" << n << "_skel_data, &"
      << n << "_skel_program);\n";
}

skel_interface skel_read_interface(const char *fragment_name, const char *fragment_data) {
  // Parses anew each time and leaves the cache alone, since a cached entry holds the program but
  // not the declarations.
  owned_program program;
  parser p(fragment_name, program);
  p.run(fragment_data);
  return p.interface();
}

const skel_names &skel_used_names(const char *fragment_name, const char *fragment_data) {
  return names_of(entry(fragment_name, fragment_data));
}

// The hook is called at the start of each render with the names the fragment uses and those it was
// passed, both sorted; an empty hook turns this off.
void skel_set_render_hook(skel_render_hook hook) { render_hook() = std::move(hook); }

void skel_render(const char *fragment_name, const char *fragment_data, std::initializer_list<skel_text> texts,
                 std::initializer_list<skel_flag> flags, std::ostream &out, unsigned indent,
                 std::initializer_list<skel_slot> slots, std::initializer_list<skel_table> tables) {
  const skel_program *program;
  {
    cached &c = entry(fragment_name, fragment_data);  // the reference does not outlive nested renders
    // The program outlives changes to the cache, while the entry may move when a callback renders
    // a fragment that is not cached yet. From here on the program alone is used.
    program = c.program;
    if (render_hook())
      render_hook()(fragment_name, names_of(c),
                    skel_names{passed_names(texts), passed_names(flags), passed_names(slots), passed_names(tables)});
  }
  const skel_program &f = *program;

  // Every name is resolved up front, so a missing one fails whatever the flags select. A
  // column is bound to its cell of each row in turn: cells lists the texts and flags of
  // the columns, with the cell of their first row.
  scratch<const skel_table *> table_values(f.table_count);
  for (unsigned i = 0; i < f.table_count; ++i) {
    const std::string_view name = name_at(f, f.tables[i]);
    table_values[i] = find_named(tables, name);
    if (!table_values[i]) fragment_bug(fragment_name, "no table \"" + std::string(name) + "\"");
  }
  struct cell {
    // index counts texts first and flags after them: with 4 texts, index 1 is the second text and
    // index 5 the second flag. bind_row tells the two apart by comparing it with text_count.
    unsigned table, index;  // of the program's texts, or flags
    const skel_column *column;
  };
  std::vector<cell> cells;
  auto column_of = [&](std::string_view name, bool flag) {
    const std::string_view table = table_of(name);
    unsigned t = 0;
    while (name_at(f, f.tables[t]) != table) ++t;  // the parse saw the column inside its table's $for$
    // A table without rows may leave its cells null, since its body is never rendered. The
    // column's name must still match, so a misspelt one fails with an empty table too.
    for (const skel_column &c : table_values[t]->columns)
      if (same_name(c.name, name.substr(table.size() + 1)) &&
          (table_values[t]->rows == 0 || (flag ? c.flag != nullptr : c.text != nullptr)))
        return cell{t, 0, &c};
    fragment_bug(fragment_name, "no " + std::string(flag ? "flag" : "text") + " column \"" + std::string(name) + "\"");
  };
  scratch<const std::string *> text_values(f.text_count);
  for (unsigned i = 0; i < f.text_count; ++i) {
    const std::string_view name = name_at(f, f.texts[i]);
    if (f.table_count && is_column(name)) {
      cells.push_back(column_of(name, false));
      cells.back().index = i;
      // Empty until bind_row sets it for a row. It is not read before that, because a column
      // stands only inside the loop of its table.
      text_values[i] = nullptr;
      continue;
    }
    const skel_text *t = find_named(texts, name);
    if (!t) fragment_bug(fragment_name, "no text parameter \"" + std::string(name) + "\"");
    // Keeps the address and copies nothing: the caller's strings must last until the render
    // returns, and a callback that changes one changes what later places write.
    text_values[i] = t->value;
  }
  scratch<bool> flag_values(f.flag_count);
  for (unsigned i = 0; i < f.flag_count; ++i) {
    const std::string_view name = name_at(f, f.flags[i]);
    if (f.table_count && is_column(name)) {
      cells.push_back(column_of(name, true));
      cells.back().index = f.text_count + i;
      flag_values[i] = false;
      continue;
    }
    const skel_flag *fl = find_named(flags, name);
    if (!fl) fragment_bug(fragment_name, "no flag \"" + std::string(name) + "\"");
    flag_values[i] = fl->value;
  }
  scratch<const skel_text *> slot_texts(f.slot_count);
  scratch<const skel_slot *> slot_calls(f.slot_count);
  for (unsigned i = 0; i < f.slot_count; ++i) {
    const std::string_view name = name_at(f, f.slots[i]);
    // A slot can be filled by a text of its name without "generate_" or by a callback. When both
    // are passed, a text that is not empty wins, as the slot's op decides below.
    slot_texts[i] = find_named(texts, name.substr(std::strlen("generate_")));
    slot_calls[i] = find_named(slots, name);
    if (!slot_texts[i] && !slot_calls[i]) fragment_bug(fragment_name, "no slot \"" + std::string(name) + "\"");
  }

  auto holds_atom = [&](const skel_atom &a) {
    switch (a.kind) {
      case skel_atom_flag:
        return flag_values[a.index];
      case skel_atom_not_flag:
        return !flag_values[a.index];
      case skel_atom_equal:
        return std::string_view(*text_values[a.index]) == std::string_view(f.pool + a.literal, a.literal_size);
      case skel_atom_not_equal:
        return std::string_view(*text_values[a.index]) != std::string_view(f.pool + a.literal, a.literal_size);
    }
    return false;
  };
  // && binds tighter than ||. For "a && b || !c" with a true and b and c false, the first
  // alternative fails at b, conjunction starts again as true, and !c makes the whole condition
  // hold.
  auto holds = [&](unsigned first) {
    bool conjunction = true;
    for (unsigned i = first;; ++i) {
      const skel_atom &a = f.atoms[i];
      conjunction = conjunction && holds_atom(a);
      if (a.ends_conjunction) {
        if (conjunction) return true;
        conjunction = true;
      }
      if (a.ends_condition) return false;
    }
  };

  // The indentation due after a newline is held back until something follows, so that a
  // block place (whose callback starts each line with its own blanks) can drop it.
  bool indent_pending = false;
  // Writes go through this buffer and reach the stream at the latest when the function returns.
  // Nothing below may write to out directly, or its text would come before what is still waiting.
  sink to(out);
  auto flush_indentation = [&] {
    if (indent_pending) to.blanks(indent);
    indent_pending = false;
  };
  auto write_literal = [&](const char *p, std::size_t n) {
    if (indent == 0) {
      to.write(p, n);
      return;
    }
    const char *end = p + n;
    // Goes line by line, writing the blanks due just before each line's first character. The first
    // line gets none, since nothing is pending at the start: the caller has placed it.
    while (p < end) {
      flush_indentation();
      const char *nl = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      const char *stop = nl ? nl + 1 : end;
      to.write(p, static_cast<std::size_t>(stop - p));
      indent_pending = nl != nullptr;
      p = stop;
    }
  };
  // The cells of each table together: those of table t from first_cell[t] on.
  std::stable_sort(cells.begin(), cells.end(), [](const cell &a, const cell &b) { return a.table < b.table; });
  // One entry more than there are tables, so the cells of table t end where those of t + 1 start.
  // With cells of tables 0, 0 and 2 out of three the entries are 0, 2, 2, 3, and table 1 has none.
  scratch<std::size_t> first_cell(f.table_count + 1);
  for (unsigned t = 0, c = 0; t <= f.table_count; ++t) {
    while (c < cells.size() && cells[c].table < t) ++c;
    first_cell[t] = c;
  }
  std::size_t row = 0;  // of the table of the $for$ being rendered
  auto bind_row = [&](unsigned table) {
    const skel_table &t = *table_values[table];
    // Fills the row before its cells are read, since the flags are copied out of them just below.
    // Texts are bound by address.
    if (t.fill) t.fill(row);
    for (std::size_t i = first_cell[table]; i < first_cell[table + 1]; ++i) {
      const cell &c = cells[i];
      // The column points to its cell in the first row, and the same cell of row r lies r * stride
      // bytes further on. With a stride of 0 the cells stay put and fill writes each row over the
      // one before.
      const std::size_t at = row * t.stride;
      if (c.index < f.text_count)
        text_values[c.index] = reinterpret_cast<const std::string *>(reinterpret_cast<const char *>(c.column->text) + at);
      else
        flag_values[c.index - f.text_count] = *reinterpret_cast<const bool *>(reinterpret_cast<const char *>(c.column->flag) + at);
    }
  };
  // An op that jumps sets pc and uses continue, which passes over the increment at the end; break
  // moves on to the next op.
  for (unsigned pc = 0; pc < f.op_count;) {
    const skel_op &o = f.ops[pc];
    switch (o.kind) {
      case skel_op_loop:
        if (table_values[o.index]->rows == 0) {
          pc = o.size;
          continue;
        }
        row = 0;
        bind_row(o.index);
        break;
      case skel_op_next:
        // Goes back to the first op of the body, past the loop op, which would start again at row
        // 0. After the last row it falls through to the op after $end$, and that row's cells stay
        // bound.
        if (++row < table_values[o.index]->rows) {
          bind_row(o.index);
          pc = o.size;
          continue;
        }
        break;
      case skel_op_lit:
        write_literal(f.pool + o.index, o.size);
        break;
      case skel_op_text:
        flush_indentation();
        // The test comes first so that a text with nothing to escape is written as it is, without
        // a copy. The escape works on the whole text, before the indentation is put in.
        if (o.escape == 1 && needs_comment_escape(*text_values[o.index]))
          to.text(skel_comment_text(*text_values[o.index]), indent + o.offset);
        else if (o.escape == 2 && needs_literal_escape(*text_values[o.index]))
          to.text(c_literal_text(*text_values[o.index]), indent + o.offset);
        else
          to.text(*text_values[o.index], indent + o.offset);
        break;
      case skel_op_slot: {
        const skel_text *text = slot_texts[o.index];
        if (text && !text->value->empty()) {
          // A text stands where the line would have been.
          flush_indentation();
          // The blanks of a block place were taken out of the literal text by finish_line, as was
          // its newline, so both are written here around the text.
          if (o.block) to.blanks(o.offset);
          to.text(*text->value, indent + o.offset);
          if (o.block) to.write("\n", 1);
        } else {
          // A block callback starts each of its lines with its own blanks; an empty text
          // without a callback writes nothing.
          if (o.block)
            indent_pending = false;
          else
            flush_indentation();
          if (slot_calls[o.index] && slot_calls[o.index]->call)
            slot_calls[o.index]->call(to.stream(), indent + o.offset);
        }
        // A block place ends at the start of a line, so what follows is due its indentation again,
        // even when the slot wrote nothing.
        if (o.block) indent_pending = true;
        break;
      }
      case skel_op_branch:
        if (!holds(o.index)) {
          pc = o.size;
          continue;
        }
        break;
      case skel_op_jump:
        pc = o.size;
        continue;
    }
    ++pc;
  }
  // Blanks still held after a final newline are written now, so that what the caller writes next
  // starts at the indent: with indent 4, "x;\n" ends in four blanks.
  flush_indentation();
}
