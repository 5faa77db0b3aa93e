// The description reader: its state and the reading of a whole description.
#include "reader.h"

#include <cerrno>
#include <cstring>


void ReaderState::reset() { *this = ReaderState(); }

namespace {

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
          if (escaped_)
            escaped_ = false;
          else if (c == '\\')
            escaped_ = true;
          else if (c == '"')
            state_ = NORMAL;
          break;
      }
    }
    return false;
  }

 private:
  enum { NORMAL, COMMENT, STRING } state_ = NORMAL;
  bool escaped_ = false;
};

// Reading stops a line's length after a NUL byte that ends the parse (the message shows the
// line), so that an endless input of them (/dev/zero) fails at once instead of filling the
// memory.
bool read_all(std::FILE *in, const opt_text &file, std::string &text) {
  const char *name = file ? file->c_str() : "standard input";
  char chunk[64 * 1024];
  size_t got;
  NulWatch nul;
  size_t stop_at = std::string::npos;
  // The end is looked at before each read: on a terminal the C library would read on after
  // the Ctrl-D that ended the text.
  while (text.size() < stop_at && !std::feof(in) && (got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
    if (stop_at == std::string::npos && nul.ends_parse(chunk, got))
      stop_at = text.size() + got + sizeof Scanner::linebuf;
    text.append(chunk, got);
  }
  if (std::ferror(in)) {
    std::fprintf(stderr, "argwright: cannot read %s: %s\n", name, std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

int read_description(ReaderState &reader, Registry &model, std::FILE *in) {
  reader.reset();
  std::string text;
  if (!read_all(in, model.argwright_input_filename, text)) return 1;
  // A byte-order mark that an editor wrote in front of the first line is no part of it.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  char empty[1] = {0};
  std::FILE *memory = fmemopen(text.empty() ? empty : &text[0], text.size(), "r");
  if (!memory) {
    std::fprintf(stderr, "argwright: cannot read the description: %s\n", std::strerror(errno));
    return 1;
  }
  reader.scanner.set_input(memory);
  int result = yyparse(reader.scanner, reader.parser, model);
  reader.scanner.set_input(nullptr);
  std::fclose(memory);
  return result;
}
