// The template engine: fragment text -> tokens -> lines classified -> a flat program of
// pieces with jumps, cached per fragment; rendering walks the program once.
#include "skel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

#include "bug.h"

namespace {

// Reports on stderr which fragment is malformed or wrongly called, then stops through
// ARGWRIGHT_BUG. Callers rely on it not returning: they go straight on to use what they have just
// checked.
[[noreturn]] void fragment_bug(const char *fragment_name, const std::string &what) {
  std::fprintf(stderr, "argwright: fragment %s: %s\n", fragment_name, what.c_str());
  ARGWRIGHT_BUG();
}

// The ranges are spelled out so that the answer does not depend on the locale, unlike isalnum in
// parse_condition. "x1" and "_a" pass; "" and "1x" do not.
bool is_identifier(const std::string &s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// True for the empty string as well. Tabs do not count as blanks, so a line indented with tabs is
// not matched by the line rules.
bool all_blanks(const std::string &s) { return s.find_first_not_of(' ') == std::string::npos; }

std::vector<std::string> sorted_unique(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// ---- Conditions ----

struct atom {
  // flag and not_flag look at a boolean parameter, equal and not_equal compare a text parameter
  // with literal. The kind therefore also decides which of the two name tables index refers to.
  enum kind_t { flag, not_flag, equal, not_equal } kind;
  std::string name;    // while parsing
  unsigned index = 0;  // into the fragment's flags or texts
  std::string literal;
};
// Alternatives (||) of conjunctions (&&).
using condition = std::vector<std::vector<atom>>;

// Parses names, !name, name == "text" and name != "text", joined by && and ||. There are no
// parentheses; && binds tighter because it extends the current conjunction while || opens a new
// one. For example a && b || !c becomes {{a, b}, {!c}}. Anything else stops the program with a
// message.
condition parse_condition(const char *fragment_name, const std::string &text) {
  // Starts with one empty conjunction so that cond.back() is valid for the first atom.
  condition cond(1);
  std::string::size_type p = 0;
  auto skip_blanks = [&] {
    while (p < text.size() && text[p] == ' ') ++p;
  };
  auto fail = [&](const char *what) {
    fragment_bug(fragment_name, std::string(what) + " in condition \"" + text + "\"");
  };
  for (;;) {
    skip_blanks();
    atom a{atom::flag, "", 0, ""};
    if (p < text.size() && text[p] == '!') {
      a.kind = atom::not_flag;
      ++p;
      skip_blanks();
    }
    std::string::size_type start = p;
    while (p < text.size() && (text[p] == '_' || std::isalnum(static_cast<unsigned char>(text[p])))) ++p;
    a.name = text.substr(start, p - start);
    // An empty name ends up here too, so "", "a &&" and "a || || b" are refused and a finished
    // condition holds no empty conjunction.
    if (!is_identifier(a.name)) fail("a name is expected");
    skip_blanks();
    // A name negated by a leading '!' cannot be compared as well: with !a == "x" this test fails,
    // and the "==" is then refused below as neither && nor ||.
    if (a.kind == atom::flag && p + 1 < text.size() && (text[p] == '=' || text[p] == '!') && text[p + 1] == '=') {
      a.kind = text[p] == '=' ? atom::equal : atom::not_equal;
      p += 2;
      skip_blanks();
      if (p >= text.size() || text[p] != '"') fail("a quoted text is expected");
      for (++p;; ++p) {
        if (p >= text.size()) fail("unterminated text");
        if (text[p] == '"') break;
        if (text[p] == '\\' && p + 1 < text.size()) ++p;
        a.literal += text[p];
      }
      ++p;
      skip_blanks();
    }
    cond.back().push_back(std::move(a));
    // Blanks have been skipped by now, so the condition ends cleanly only right after an atom.
    if (p == text.size()) return cond;
    if (text.compare(p, 2, "||") == 0)
      cond.emplace_back();
    else if (text.compare(p, 2, "&&") != 0)
      fail("&& or || is expected");
    p += 2;
  }
}

// ---- Tokens ----

enum class tok { lit, newline, line_start, text, call, block_call, if_, else_, end };

// One piece of the template. Which fields matter depends on kind; newline, line_start, else_ and
// end use none of the others. line_start and block_call do not come from tokenize: classify_lines
// puts them in.
struct token {
  tok kind;
  std::string str;      // literal text (no newline) or name
  unsigned blanks = 0;  // block_call: the leading blanks of its line
  condition cond;       // if_
};

// Fragments by name, for $include$. A local static is built on first use, so registration also
// works from static initialisers of other source files. The key is a copy of the name, but the
// text is kept as a bare pointer and must outlive its use here.
std::map<std::string, const char *> &registry() {
  static std::map<std::string, const char *> fragments;
  return fragments;
}

// Index of the '$' that closes the place opened just before pos; quoted texts of
// conditions may hold a '$'.
std::string::size_type closing_dollar(const char *fragment_name, const std::string &data,
                                      std::string::size_type pos) {
  for (std::string::size_type p = pos; p < data.size(); ++p) {
    // Reached only outside quotes. In $if a == "$"$ the '$' between the quotes is passed over by
    // the loop below, and the last one closes the place.
    if (data[p] == '$') return p;
    if (data[p] == '\n') break;
    if (data[p] == '"') {
      for (++p; p < data.size() && data[p] != '"' && data[p] != '\n'; ++p)
        if (data[p] == '\\') ++p;
      if (p >= data.size() || data[p] != '"') break;
    }
  }
  fragment_bug(fragment_name, "a '$' is not closed on its line");
}

// Adjacent literals are merged, so a run of plain text, even across "$$" or the edge of an
// include, is a single token. classify_lines and lead_at depend on this when they take the blanks
// before a place from one token.
void add_literal(std::vector<token> &toks, const std::string &text) {
  if (!toks.empty() && toks.back().kind == tok::lit)
    toks.back().str += text;
  else
    toks.push_back(token{tok::lit, text, 0, {}});
}

// Appends the tokens of one fragment to toks. An include recurses into the same vector, so the
// included text is spliced in place and the line rules later see the expanded lines, not those of
// the separate fragments.
void tokenize(const char *fragment_name, const char *fragment_data, std::vector<token> &toks,
              std::vector<std::string> &include_stack) {
  // include_stack holds just the chain of includes now being expanded, as its entry is popped at
  // the end. Including a fragment twice side by side is fine; a direct or indirect cycle is
  // refused instead of recursing forever.
  if (std::find(include_stack.begin(), include_stack.end(), fragment_name) != include_stack.end())
    fragment_bug(fragment_name, "includes itself");
  include_stack.push_back(fragment_name);
  const std::string data(fragment_data);
  std::string::size_type pos = 0;
  while (pos < data.size()) {
    if (data[pos] == '\n') {
      toks.push_back(token{tok::newline, "", 0, {}});
      ++pos;
      continue;
    }
    if (data[pos] != '$') {
      // a plain scan: find_first_of calls memchr on its set for every character
      std::string::size_type stop = pos;
      while (stop < data.size() && data[stop] != '$' && data[stop] != '\n') ++stop;
      add_literal(toks, data.substr(pos, stop - pos));
      pos = stop;
      continue;
    }
    // Has to come before the search for a closing '$', which would otherwise take the second '$'
    // as the end of an empty place.
    if (data.compare(pos, 2, "$$") == 0) {
      add_literal(toks, "$");
      pos += 2;
      continue;
    }
    if (data.compare(pos, 2, "$#") == 0) {
      // A note alone on its line (after blanks) takes the line's blanks with it.
      if (!toks.empty() && toks.back().kind == tok::lit && all_blanks(toks.back().str) &&
          (toks.size() == 1 || toks[toks.size() - 2].kind == tok::newline))
        toks.pop_back();
      // The note runs through its newline, so a note on its own line leaves no empty line in the
      // output.
      std::string::size_type nl = data.find('\n', pos);
      pos = nl == std::string::npos ? data.size() : nl + 1;
      continue;
    }
    std::string::size_type close = closing_dollar(fragment_name, data, pos + 1);
    const std::string place = data.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    if (place == "else") {
      toks.push_back(token{tok::else_, "", 0, {}});
    } else if (place == "end") {
      toks.push_back(token{tok::end, "", 0, {}});
    } else if (place.compare(0, 3, "if ") == 0) {
      toks.push_back(token{tok::if_, "", 0, parse_condition(fragment_name, place.substr(3))});
    } else if (place.compare(0, 5, "call ") == 0) {
      std::string name = place.substr(5);
      // The prefix is 9 characters long and something must follow it: skel_render cuts it off to
      // find the text parameter that can stand in for the callback, so generate_option_arg looks
      // for option_arg.
      if (!is_identifier(name) || name.compare(0, 9, "generate_") != 0 || name.size() == 9)
        fragment_bug(fragment_name, "bad slot name \"" + name + "\"");
      toks.push_back(token{tok::call, name, 0, {}});
    } else if (place.compare(0, 8, "include ") == 0) {
      std::string name = place.substr(8);
      auto found = registry().find(name);
      // The lookup happens when the including fragment is first parsed, so what it includes must
      // be registered by then.
      if (found == registry().end()) fragment_bug(fragment_name, "includes unknown fragment \"" + name + "\"");
      tokenize(found->first.c_str(), found->second, toks, include_stack);
    } else if (is_identifier(place) && place != "if" && place != "call" && place != "include") {
      toks.push_back(token{tok::text, place, 0, {}});
    } else {
      // Misspelt directives end here as well, for instance $if$ without a condition or a place
      // with a stray blank in it.
      fragment_bug(fragment_name, "malformed place \"$" + place + "$\"");
    }
  }
  include_stack.pop_back();
}

bool is_directive(const token &t) { return t.kind == tok::if_ || t.kind == tok::else_ || t.kind == tok::end; }
bool is_blank_lit(const token &t) { return t.kind == tok::lit && all_blanks(t.str); }

// Applies the line rules: a line of only blanks and section directives keeps just the
// directives; a line of blanks and one slot becomes a block place. Physical lines that
// lose their newline get a line_start token so that offsets restart there.
std::vector<token> classify_lines(std::vector<token> toks) {
  std::vector<token> result;
  result.reserve(toks.size() + 8);
  std::size_t i = 0;
  while (i < toks.size()) {
    std::size_t end = i;
    while (end < toks.size() && toks[end].kind != tok::newline) ++end;
    // False only for a last line that does not end in a newline.
    const bool has_newline = end < toks.size();
    std::size_t directives = 0, calls = 0, others = 0;
    for (std::size_t k = i; k < end; ++k) {
      if (is_directive(toks[k]))
        ++directives;
      else if (toks[k].kind == tok::call)
        ++calls;
      else if (!is_blank_lit(toks[k]))
        ++others;
    }
    // A line such as "  $if a$ $else$" leaves no blanks and no newline in the output. One that
    // also holds text or a slot falls through to the last case and is kept whole.
    if (directives > 0 && calls == 0 && others == 0) {
      for (std::size_t k = i; k < end; ++k)
        if (is_directive(toks[k])) result.push_back(std::move(toks[k]));
      // Takes the place of the dropped newline. Without it compile would carry the offsets of this
      // line over into the next one.
      result.push_back(token{tok::line_start, "", 0, {}});
    } else if (calls == 1 && directives == 0 && others == 0 && has_newline) {
      std::size_t k = i;
      unsigned blanks = 0;
      // The blanks move from the output into the token, since whatever fills the place writes them
      // itself. Blanks after the slot are dropped.
      if (toks[k].kind == tok::lit) blanks = static_cast<unsigned>(toks[k++].str.size());
      result.push_back(token{tok::block_call, std::move(toks[k].str), blanks, {}});
    } else {
      for (std::size_t k = i; k < end; ++k) result.push_back(std::move(toks[k]));
      if (has_newline) result.push_back(std::move(toks[end]));
    }
    i = has_newline ? end + 1 : end;
  }
  return result;
}

// ---- The program ----

enum class op_kind { lit, text, slot, branch, jump };

// One step of the compiled program. offset is added to the caller's indent for the lines of a
// multi-line value, and target is an index into fragment::ops that may equal its size, meaning the
// end.
struct op {
  op_kind kind;
  unsigned index = 0;   // text, slot or condition
  unsigned offset = 0;  // text and slot
  bool block = false;   // slot at a block place
  std::string lit;
  unsigned target = 0;  // branch (taken when the condition fails) and jump
};

// The result of parsing, which rendering does not change. The index vectors must keep their order
// because ops and atoms point into them; names holds the same names sorted, for comparing with
// what a caller passes.
struct fragment {
  std::vector<op> ops;
  std::vector<condition> conds;
  // Names in order of first use; ops and atoms refer to them by index.
  std::vector<std::string> texts, flags, slots;
  skel_names names;
};

// Returns the position of name, appending it if it is new, so repeated uses of a parameter share
// one index.
unsigned intern(std::vector<std::string> &names, const std::string &name) {
  auto found = std::find(names.begin(), names.end(), name);
  if (found != names.end()) return static_cast<unsigned>(found - names.begin());
  names.push_back(name);
  return static_cast<unsigned>(names.size() - 1);
}

// Blanks at toks[i] that lead directly to a place or a section.
unsigned lead_at(const std::vector<token> &toks, std::size_t i) {
  // For "  $x$" the lead is 2, so further lines of x line up under its first. For "int $x$" it is
  // 0, as the text before the place is not blank.
  if (i + 1 >= toks.size() || !is_blank_lit(toks[i])) return 0;
  tok next = toks[i + 1].kind;
  return next == tok::text || next == tok::call || next == tok::if_ ? static_cast<unsigned>(toks[i].str.size())
                                                                    : 0;
}

// Turns the token list into ops in one pass. Branches and jumps are emitted with target 0 and
// patched once the matching $else$ or $end$ is reached; open works as the stack of sections still
// waiting for that.
std::unique_ptr<fragment> compile(const char *fragment_name, const std::vector<token> &toks) {
  auto f = std::make_unique<fragment>();
  struct open_section {
    std::size_t branch;
    std::size_t jump = 0;
    bool has_else = false;
    unsigned lead = 0;  // blanks before the body's first place, while its line lasts
  };
  std::vector<open_section> open;
  unsigned line_offset = lead_at(toks, 0);
  unsigned body_offset = 0;
  bool can_merge = false;  // the last op is a literal that nothing jumps past

  // Run at each line change. The leads of open sections are cleared together with body_offset,
  // because $else$ and $end$ subtract them later and the unsigned offset would wrap if a lead from
  // an earlier line were still there.
  auto new_line = [&](std::size_t next) {
    line_offset = lead_at(toks, next);
    body_offset = 0;
    for (open_section &s : open) s.lead = 0;
  };
  auto literal = [&](const std::string &text) {
    if (can_merge)
      f->ops.back().lit += text;
    else
      f->ops.push_back(op{op_kind::lit, 0, 0, false, text});
    can_merge = true;
  };
  auto here = [&] { return static_cast<unsigned>(f->ops.size()); };

  for (std::size_t i = 0; i < toks.size(); ++i) {
    const token &t = toks[i];
    switch (t.kind) {
      case tok::lit:
        literal(t.str);
        break;
      case tok::newline:
        literal("\n");
        new_line(i + 1);
        break;
      case tok::line_start:
        new_line(i + 1);
        break;
      case tok::text:
        f->ops.push_back(op{op_kind::text, intern(f->texts, t.str), line_offset + body_offset, false, ""});
        can_merge = false;
        break;
      case tok::call:
      case tok::block_call: {
        // A block place carries its own blanks from classify_lines; an inline one takes the offset
        // worked out for the current line.
        const bool block = t.kind == tok::block_call;
        f->ops.push_back(
            op{op_kind::slot, intern(f->slots, t.str), block ? t.blanks : line_offset + body_offset, block, ""});
        can_merge = false;
        // The line's newline went into the block_call token, so the change of line has to be made
        // here.
        if (block) new_line(i + 1);
        break;
      }
      case tok::if_: {
        condition cond = t.cond;
        // Compared names are interned as texts and bare ones as flags. A parameter that appears
        // only in a condition must therefore still be passed to skel_render.
        for (auto &conjunction : cond)
          for (atom &a : conjunction)
            a.index = a.kind == atom::flag || a.kind == atom::not_flag ? intern(f->flags, a.name)
                                                                       : intern(f->texts, a.name);
        f->conds.push_back(std::move(cond));
        open.push_back(open_section{f->ops.size()});
        f->ops.push_back(op{op_kind::branch, static_cast<unsigned>(f->conds.size() - 1), 0, false, ""});
        open.back().lead = lead_at(toks, i + 1);
        // In "  $if a$  $x$$end$" line_offset is 2 and the lead is 2, so x gets offset 4, its
        // column when a holds. $end$ takes the lead off again.
        body_offset += open.back().lead;
        can_merge = false;
        break;
      }
      case tok::else_: {
        if (open.empty()) fragment_bug(fragment_name, "$else$ without $if$");
        if (open.back().has_else) fragment_bug(fragment_name, "a second $else$");
        open_section &s = open.back();
        s.has_else = true;
        s.jump = f->ops.size();
        f->ops.push_back(op{op_kind::jump, 0, 0, false, ""});
        // Set after the jump has been pushed, so a failed condition lands on the first op of the
        // else body and not on the jump over it.
        f->ops[s.branch].target = here();
        body_offset -= s.lead;
        s.lead = lead_at(toks, i + 1);
        body_offset += s.lead;
        can_merge = false;
        break;
      }
      case tok::end: {
        if (open.empty()) fragment_bug(fragment_name, "$end$ without $if$");
        open_section &s = open.back();
        // With an $else$ the branch already has its target and the jump is the one left open;
        // without one the branch itself skips to here.
        f->ops[s.has_else ? s.jump : s.branch].target = here();
        body_offset -= s.lead;
        open.pop_back();
        // The next literal must start a new op. Merged into the last op of the body, it would
        // vanish whenever the section is skipped.
        can_merge = false;
        break;
      }
    }
  }
  if (!open.empty()) fragment_bug(fragment_name, "$if$ without $end$");
  f->names = skel_names{sorted_unique(f->texts), sorted_unique(f->flags), sorted_unique(f->slots)};
  return f;
}

const fragment &parsed(const char *fragment_name, const char *fragment_data) {
  // Keyed by the address of the text, not its content, so that text must stay alive and unchanged.
  // The fragments sit behind unique_ptr so that a returned reference survives a rehash, which can
  // happen when a callback renders another fragment in the middle of a rendering.
  static std::unordered_map<const char *, std::unique_ptr<fragment>> cache;
  std::unique_ptr<fragment> &entry = cache[fragment_data];
  if (!entry) {
    std::vector<token> toks;
    std::vector<std::string> include_stack;
    tokenize(fragment_name, fragment_data, toks, include_stack);
    entry = compile(fragment_name, classify_lines(std::move(toks)));
  }
  return *entry;
}

// Holds the one hook of the whole program; until it is set it is empty and skel_render skips it.
skel_render_hook &render_hook() {
  static skel_render_hook hook;
  return hook;
}

template <typename T>
const T *find_named(std::initializer_list<T> list, const char *name) {
  // The result points into the caller's braced list, which lives until the call to skel_render
  // ends. If a name is given twice the first one wins.
  for (const T &item : list)
    if (std::strcmp(item.name, name) == 0) return &item;
  return nullptr;
}

template <typename T>
std::vector<std::string> names_of(std::initializer_list<T> list) {
  std::vector<std::string> names;
  for (const T &item : list) names.push_back(item.name);
  return sorted_unique(std::move(names));
}

// Writes literal text. The indentation string due after a newline is held back until
// something follows, so that a block place (whose callback starts each line with its own
// blanks) can drop it.
void write_literal(const std::string &text, std::ostream &out, const std::string &indentation,
                   bool &indent_pending) {
  std::string::size_type start = 0;
  for (;;) {
    if (start == text.size()) return;
    // With an indentation of 4, "a\nb\n" is written as "a\n" and then "    b\n", and the blanks
    // for the line after that stay pending in the caller's variable.
    if (indent_pending) {
      out.write(indentation.data(), static_cast<std::streamsize>(indentation.size()));
      indent_pending = false;
    }
    std::string::size_type nl = text.find('\n', start);
    std::string::size_type stop = nl == std::string::npos ? text.size() : nl + 1;
    out.write(text.data() + start, static_cast<std::streamsize>(stop - start));
    // Also clears the state when the piece does not end in a newline, as the output is then in the
    // middle of a line.
    indent_pending = nl != std::string::npos;
    start = stop;
  }
}

}  // namespace

// The first line gets no blanks because the caller has already written up to the place where the
// value starts. With indent 2, "a\nb" becomes "a\n  b".
void generate_string(const std::string &text, std::ostream &out, unsigned indent) {
  if (indent == 0 || text.find('\n') == std::string::npos) {
    out << text;
    return;
  }
  const std::string blanks(indent, ' ');
  std::string::size_type pos = 0;
  for (;;) {
    std::string::size_type nl = text.find('\n', pos);
    if (nl == std::string::npos) {
      out.write(text.data() + pos, static_cast<std::streamsize>(text.size() - pos));
      return;
    }
    out.write(text.data() + pos, static_cast<std::streamsize>(nl + 1 - pos));
    // After a final newline no blanks follow, so a value that ends in one does not leave them
    // dangling.
    if (nl + 1 < text.size()) out << blanks;
    pos = nl + 1;
  }
}

bool skel_register(const char *fragment_name, const char *fragment_data) {
  auto inserted = registry().emplace(fragment_name, fragment_data);
  // The first registration stays. Registering the same name again is accepted if the pointer or
  // the content is equal, which allows one fragment to be embedded in several places.
  if (!inserted.second && inserted.first->second != fragment_data &&
      std::strcmp(inserted.first->second, fragment_data) != 0)
    fragment_bug(fragment_name, "registered twice with different texts");
  return true;
}

// Parses the fragment if this has not been done yet, so a malformed one is reported here without
// being rendered.
const skel_names &skel_used_names(const char *fragment_name, const char *fragment_data) {
  return parsed(fragment_name, fragment_data).names;
}

// Replaces the previous hook; passing an empty one turns the reporting off.
void skel_set_render_hook(skel_render_hook hook) { render_hook() = std::move(hook); }

void skel_render(const char *fragment_name, const char *fragment_data, std::initializer_list<skel_text> texts,
                 std::initializer_list<skel_flag> flags, std::ostream &out, unsigned indent,
                 std::initializer_list<skel_slot> slots) {
  const fragment &f = parsed(fragment_name, fragment_data);
  // Runs before the parameters are checked, so the hook sees both the used and the given names
  // even when the call is about to fail over a missing one.
  if (render_hook())
    render_hook()(fragment_name, f.names, skel_names{names_of(texts), names_of(flags), names_of(slots)});

  // Every name is resolved up front, so a missing one fails whatever the flags select.
  std::vector<const std::string *> text_values(f.texts.size());
  for (std::size_t i = 0; i < f.texts.size(); ++i) {
    const skel_text *t = find_named(texts, f.texts[i].c_str());
    if (!t) fragment_bug(fragment_name, "no text parameter \"" + f.texts[i] + "\"");
    text_values[i] = t->value;
  }
  std::vector<bool> flag_values(f.flags.size());
  for (std::size_t i = 0; i < f.flags.size(); ++i) {
    const skel_flag *fl = find_named(flags, f.flags[i].c_str());
    if (!fl) fragment_bug(fragment_name, "no flag \"" + f.flags[i] + "\"");
    flag_values[i] = fl->value;
  }
  std::vector<const skel_text *> slot_texts(f.slots.size());
  std::vector<const skel_slot *> slot_calls(f.slots.size());
  for (std::size_t i = 0; i < f.slots.size(); ++i) {
    // A slot can be filled by a text named without the generate_ prefix or by a callback under its
    // full name. One of the two is enough at this point; whether it can really produce something
    // is checked when the slot is reached.
    slot_texts[i] = find_named(texts, f.slots[i].c_str() + std::strlen("generate_"));
    slot_calls[i] = find_named(slots, f.slots[i].c_str());
    if (!slot_texts[i] && !slot_calls[i]) fragment_bug(fragment_name, "no slot \"" + f.slots[i] + "\"");
  }

  // Evaluates the alternatives from left to right and stops at the first whose atoms are all true.
  auto holds = [&](const condition &cond) {
    return std::any_of(cond.begin(), cond.end(), [&](const std::vector<atom> &conjunction) {
      return std::all_of(conjunction.begin(), conjunction.end(), [&](const atom &a) {
        switch (a.kind) {
          case atom::flag:
            return bool(flag_values[a.index]);
          case atom::not_flag:
            return !flag_values[a.index];
          case atom::equal:
            return *text_values[a.index] == a.literal;
          case atom::not_equal:
            return *text_values[a.index] != a.literal;
        }
        return false;
      });
    });
  };

  const std::string indentation(indent, ' ');
  bool indent_pending = false;
  auto flush_indentation = [&] {
    if (indent_pending) out.write(indentation.data(), static_cast<std::streamsize>(indentation.size()));
    indent_pending = false;
  };
  // pc moves on by one except after a taken branch or a jump, which set it themselves. Targets lie
  // further on in the program, so the walk ends.
  for (std::size_t pc = 0; pc < f.ops.size();) {
    const op &o = f.ops[pc];
    switch (o.kind) {
      case op_kind::lit:
        write_literal(o.lit, out, indentation, indent_pending);
        break;
      case op_kind::text:
        flush_indentation();
        generate_string(*text_values[o.index], out, indent + o.offset);
        break;
      case op_kind::slot: {
        const skel_text *text = slot_texts[o.index];
        // A non-empty text wins over the callback. An empty one counts as not given, so the
        // callback runs, and without a callback that is an error.
        if (text && !text->value->empty()) {
          // A text stands where the line would have been.
          flush_indentation();
          if (o.block) out << std::string(o.offset, ' ');
          generate_string(*text->value, out, indent + o.offset);
          if (o.block) out << '\n';
        } else if (slot_calls[o.index] && slot_calls[o.index]->call) {
          // A block callback starts each of its lines with its own blanks.
          if (o.block)
            indent_pending = false;
          else
            flush_indentation();
          slot_calls[o.index]->call(out, indent + o.offset);
        } else {
          fragment_bug(fragment_name, "no callback for slot \"" + f.slots[o.index] + "\"");
        }
        // A block place ends its line, through the '\n' above or through the callback, so the next
        // line is due its indentation.
        if (o.block) indent_pending = true;
        break;
      }
      case op_kind::branch:
        if (!holds(f.conds[o.index])) {
          pc = o.target;
          continue;
        }
        break;
      case op_kind::jump:
        pc = o.target;
        continue;
    }
    ++pc;
  }
  // If the fragment ended right after a newline, the held-back blanks are written now, so what the
  // caller writes next starts at the indented column.
  flush_indentation();
}
