// The front end both programs share: the tool's settings and the loading of a description.
#include "front_end.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "model_repetition.h"

namespace {

// A line on standard error saying that the description is read from the terminal, when
// standard input is one: a run that waits there would otherwise look like one that hangs.
void announce_terminal_input(const char *program) {
  if (isatty(STDIN_FILENO))
    std::fprintf(stderr,
                 "%s: reading the description from the terminal (end it with Ctrl-D; give -i FILE to read a "
                 "file)\n",
                 program);
}

}  // namespace

bool load_description(const DescriptionSource &source, const ArgsStatementReader &args, ToolSettings &settings,
                      ReaderState &reader, Registry &model) {
  model.automatic_options = [&settings, &args](const opt_text &text) { return args.automatic_options(settings, text); };
  std::FILE *in = stdin;
  if (source.input) {
    model.argwright_input_filename = std::string(source.input);
    in = std::fopen(source.input, "r");
    if (!in) {
      std::fprintf(stderr, "Error opening input file: %s\n", source.input);
      return false;
    }
  } else {
    announce_terminal_input(source.program);
  }
  const int read = read_description(reader, model, in);
  if (in != stdin) std::fclose(in);
  model.automatic_options = nullptr;
  if (read != 0) return false;
  // Every setting from here on is read after the args statement.
  if (model.current_args && !args.apply(*model.current_args, settings)) return false;
  return complete_model(model, settings) == 0 &&
         complete_repetition_properties(model, settings.negatable_flags, settings.last_wins);
}

bool check_stray_words(const char *program, char *const *words, int count, bool input_given) {
  for (int i = 0; !input_given && i < count; ++i) {
    struct stat info;
    if (stat(words[i], &info) == 0 && !S_ISDIR(info.st_mode)) {
      std::fprintf(stderr, "%s: unexpected argument '%s' (to read a description from it, give -i %s)\n", program,
                   words[i], words[i]);
      return false;
    }
  }
  for (int i = 0; i < count; ++i) std::fprintf(stderr, "%s: ignoring unexpected argument: %s\n", program, words[i]);
  return true;
}
