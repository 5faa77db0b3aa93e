// The template engine behind every <fragment>_gen_class: fragment texts with named places,
// parsed once and rendered with the indentation rules of generated files.
//
// Notation of a fragment (src/skels/<f>.skel; the file's final newline is not part of it):
//
//   $name$                   text parameter, written with generate_string(value, out,
//                            indent + offset)
//   $$                       a literal dollar
//   $if cond$ A $else$ B $end$   section; $else$ is optional and sections nest. cond is
//                            flag, !flag, name == "lit", name != "lit", or several of
//                            those joined by && and || (&& binds tighter; no parentheses).
//                            In "lit", a backslash takes the next character literally.
//   $call generate_free$     slot: when the caller gives a text parameter named free (the
//                            slot name without generate_) and it is not empty, it is
//                            written like $free$; otherwise the slot's callback, when the
//                            caller gives one, is called with (out, indent + offset), and
//                            without one nothing is written. A binding gives the texts.
//   $for table$ A $end$       list: A once per row of the caller's table (no $else$, no
//                            $for$ inside); in A, $table.column$ is the row's text of
//                            that column, and table.column serves in conditions as a
//                            text or a flag. The lines of $for$ and $end$ follow the
//                            rules of $if$ and $end$.
//   $include other$          the text of the registered fragment other, as if it stood
//                            here (resolved at parse time; the includer's parameters apply)
//   $# note                  dropped up to and including the end of the line; when only
//                            blanks stand before it, the whole line is dropped
//   $text: a b$ $comment: e$ $literal: l$ $flag: c$ $slot: generate_d$
//                            declarations, in the lines at the top of a fragment that has a
//                            binding (see the compiler, src/skels/tool/skel_compile.cc): they
//                            write nothing
//
// Rendering with an indentation (a number of blanks, the "indentation string"):
// - Literal text is written as it is, and the indentation string after each of its
//   newlines (blank lines and the last line too).
// - A line holding only blanks and $if/$else/$end$ writes nothing, not even its newline.
//   Sections inside a line stay inline.
// - A line holding only blanks and one $call$ (and ending in a newline) is a block place:
//   its blanks and newline are not written, the callback gets indent + the leading blanks
//   and starts each of its lines with that many blanks, and afterwards the indentation
//   string is written as after a newline. (The indentation string due before the block
//   place is held back, so that the callback's first line is not indented twice.)
//   A slot text given for a block place is written as the line would have been.
// - Offset of a place: when a line, or the body of a section, begins with blanks directly
//   followed by a parameter, slot or section, those blanks are written as literal text and
//   their number is added to the offset of every place up to the end of that line. Every
//   other place has offset 0.
// Blanks are spaces. Unknown names and malformed fragments are
// generator bugs: they print the bug line and abort.
//
// Example 1, fragment "$if group$\n$name$_group = 0;\n$end$\n$name$_given = 0;" with name
// "a" at indent 2 writes "a_given = 0;" with group off and "a_group = 0;\n  a_given = 0;"
// with group on: the $if$ and $end$ lines write nothing.
//
// Example 2, fragment "struct s {\n  $call generate_fields$\n};" at indent 0: the slot is at
// a block place, so the callback gets indent 2 and writes whole lines such as
// "  int a;\n"; then "};" follows. With no fields nothing is left between the two lines.
//
// Example 3, fragment "  $desc$ */" with desc "one\ntwo" at indent 4 writes
// "  one\n      two */": the two blanks before $desc$ give offset 2.
#ifndef ARGWRIGHT_SKEL_H
#define ARGWRIGHT_SKEL_H

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "c_literals.h"

struct skel_text {
  const char *name;
  const std::string *value;
};

struct skel_flag {
  const char *name;
  bool value;
};

struct skel_slot {
  const char *name;  // with the generate_ prefix, as in the fragment
  std::function<void(std::ostream &, unsigned)> call;
};

// A table for $for$: rows of equal structures, each column a member of them, given by its
// cell in the first row (one of the two pointers); the cell of row r lies r * stride bytes
// further on. With fill, the engine calls fill(r) before it renders row r: a caller that
// fills one structure in turn (stride 0) holds no more than a row at a time.
struct skel_column {
  const char *name;  // without the table's name
  const std::string *text;
  const bool *flag;
};
struct skel_table {
  const char *name;
  std::size_t rows;
  std::size_t stride;
  std::vector<skel_column> columns;
  std::function<void(std::size_t row)> fill = {};
};

// Writes the fragment to out at the given indentation. fragment_data must stay alive for
// the whole process (the parse is cached by its address): pass an embedded <f>_skel_data
// or a string literal. An embedded fragment comes with its program compiled at build time
// (see below) and is not parsed at all.
void skel_render(const char *fragment_name, const char *fragment_data, std::initializer_list<skel_text> texts,
                 std::initializer_list<skel_flag> flags, std::ostream &out, unsigned indent,
                 std::initializer_list<skel_slot> slots = {}, std::initializer_list<skel_table> tables = {});

// Text that goes into a C comment: a "*/" inside it would end the comment early, a "/*" draws
// a warning, and a trigraph ("??" and one of = ( / ) ' < ! > -) is taken apart as "?\?".
// A parameter declared with $comment:$ is written so where it is placed.
std::string skel_comment_text(const std::string &text);


// Writes text; when indent is not 0, indent blanks follow every newline that has at least
// one more character after it.
void generate_string(const std::string &text, std::ostream &out, unsigned indent);

// Makes a fragment known to $include$ under its name; true, so that it can initialise a
// static. Registering another text under a name already taken is a bug.
bool skel_register(const char *fragment_name, const char *fragment_data);

// The two arguments that name an embedded fragment: skel_render(ARGWRIGHT_SKEL(f), ...).
#define ARGWRIGHT_SKEL(f) #f, f##_skel_data
// At namespace scope, after including "<f>_skel.inc": registers f for $include f$.
#define ARGWRIGHT_SKEL_REGISTER(f) \
  [[maybe_unused]] static const bool f##_skel_registered = skel_register(#f, f##_skel_data)

// The names a fragment uses, each list sorted and without repeats (the names a caller
// passed, as the render hook reports them, keep their repeats). A slot's optional text
// parameter is not listed among the texts.
struct skel_names {
  std::vector<std::string> texts;
  std::vector<std::string> flags;
  std::vector<std::string> slots;
  std::vector<std::string> tables;  // the columns (table.column) are not among the texts and flags
};
const skel_names &skel_used_names(const char *fragment_name, const char *fragment_data);

// What a fragment declares in the lines at its top, for the tool that writes its binding:
// the notes before the first declaration (the binding's comment) and, in the order
// declared, each line's names with the note that ends the line. A declaration is checked
// against the places when the fragment is parsed: a name used but not declared, declared
// but not used, declared twice or of another kind is a bug.
struct skel_declaration {
  std::vector<std::string> names;
  std::string note;
  bool comment = false;  // texts declared with $comment:$, escaped as the text of a C comment
  bool literal = false;  // texts declared with $literal:$, escaped as the text of a C string literal
  unsigned line = 0;     // the declaration's place among all the declaration lines, from 0
};
struct skel_interface {
  bool declares = false;  // at least one declaration line: the build writes the binding
  std::vector<std::string> comment;
  std::vector<skel_declaration> texts, flags, slots;  // slots with the generate_ prefix
  std::vector<skel_declaration> tables;               // $rows: t$; their columns are texts and flags t.c
  std::vector<std::string> includes;                  // every fragment included, directly or not, in order
};
// Parses the fragment anew (its $include$ places must be registered) and returns that.
skel_interface skel_read_interface(const char *fragment_name, const char *fragment_data);

// ---- Fragments compiled at build time ----
// Parsing the fragment texts anew took most of a small run, so the build parses them: the
// host tool argwright_skelc (src/skels/tool/skel_compile.cc, this engine's own parser)
// writes into <f>_skel.inc, after <f>_skel_data, the program of the fragment and a call to
// skel_use_compiled. A text without one (a string literal, a cross build, which embeds the
// text only) is parsed at its first use. Programs hold offsets, not pointers, so that they
// are plain read-only data.
enum skel_op_kind : unsigned char {
  skel_op_lit,
  skel_op_text,
  skel_op_slot,
  skel_op_branch,
  skel_op_jump,
  skel_op_loop,  // to its first row, or past its next op when the table has none
  skel_op_next   // to the op after the loop while rows are left
};
struct skel_op {
  unsigned char kind;  // skel_op_kind
  bool block;          // slot at a block place
  unsigned char escape;  // text: 0 as it is, 1 as the text of a C comment (skel_comment_text), 2 of
                         // a C string literal (c_literal_text, c_literals.h)
  unsigned offset;     // text and slot: added to the indentation
  unsigned index;      // lit: start in the pool; text, slot, loop, next: name; branch: first atom
  unsigned size;       // lit: length; branch (taken when the condition fails), jump, loop (no rows), next: target
};
// A condition is a run of atoms: alternatives (||) of conjunctions (&&).
enum skel_atom_kind : unsigned char { skel_atom_flag, skel_atom_not_flag, skel_atom_equal, skel_atom_not_equal };
struct skel_atom {
  unsigned char kind;  // skel_atom_kind
  bool ends_conjunction;
  bool ends_condition;
  unsigned index;  // into the flags (flag atoms) or the texts
  unsigned literal, literal_size;  // in the pool
};
struct skel_span {
  unsigned start, size;  // in the pool
};
struct skel_program {
  const skel_op *ops;
  unsigned op_count;
  const skel_atom *atoms;
  unsigned atom_count;
  // Names in order of first use.
  const skel_span *texts;
  unsigned text_count;
  const skel_span *flags;
  unsigned flag_count;
  const skel_span *slots;  // with the generate_ prefix
  unsigned slot_count;
  const skel_span *tables;
  unsigned table_count;
  const char *pool;  // literal text, then names and the texts of conditions
  unsigned pool_size;
};

// Makes program the parse of fragment_data (both static); true, so that it can initialise
// a static.
bool skel_use_compiled(const char *fragment_data, const skel_program *program);

// Writes the program of the fragment as C++ definitions of <name>_skel_program and the
// skel_use_compiled call for <name>_skel_data (which the output does not define).
void skel_write_program(const char *fragment_name, const char *fragment_data, std::ostream &out);

// Test hook: while set, every skel_render reports its fragment, the names the fragment
// uses and the names the caller passed. An empty function removes it.
using skel_render_hook =
    std::function<void(const char *fragment_name, const skel_names &used, const skel_names &passed)>;
void skel_set_render_hook(skel_render_hook hook);

#endif
