// The front end both programs share: the tool's settings, read from a command line and from
// the description's args statement into one object, and the loading of a description: the
// reading into a model, the args statement applied, the completion. argwright and
// argwright-doc call the same steps, with the same messages and statuses.
#ifndef ARGWRIGHT_FRONT_END_H
#define ARGWRIGHT_FRONT_END_H

#include "awds.h"
#include "generation_settings.h"
#include "model.h"
#include "reader.h"

// Every setting of the tool, once: the parts that complete the model (CompletionSettings),
// shape the help (HelpSettings) and the generated files (GenerationSettings), and what the
// showing options ask for instead of files. A program fills it from its command line; the
// args statement of the description is applied over it when the description is loaded.
struct ToolSettings : GenerationSettings {
  bool show_help = false;           // --show-help
  bool show_full_help = false;      // --show-full-help
  bool show_detailed_help = false;  // --show-detailed-help
  bool show_version = false;        // --show-version
  bool shows_help() const { return show_help || show_full_help || show_detailed_help; }
};

// How an args statement is read: as the tool's own options, by the parser the entries hold
// (tool_shared.h gives the one both programs use).
struct ArgsStatementReader {
  // Whether the tool adds its help and version options (Registry::automatic_options) while a
  // description is read with these settings and the text of an args statement read so far.
  AutomaticOptions (*automatic_options)(const ToolSettings &settings, const opt_text &args);
  // The statement's text applied over the settings; false, with the tool's message, when it
  // does not parse.
  bool (*apply)(const std::string &text, ToolSettings &settings);
};

// Where the description comes from: the program whose messages these are, and the file named
// with --input (null: standard input, announced when it is a terminal).
struct DescriptionSource {
  const char *program;
  const char *input;
};

// Loads a description into the empty model as both programs do: while reading, an option
// named help or version is allowed when the settings (or an args statement before it, read
// by args) turn the automatic one off; then the args statement is applied over the settings
// and the model is completed with them. False, with the messages printed to standard error,
// when the file cannot be opened, the description is refused, its args statement does not
// parse or the completion fails.
bool load_description(const DescriptionSource &source, const ArgsStatementReader &args, ToolSettings &settings,
                      ReaderState &reader, Registry &model);

// The words left on the command line of program (argwright or argwright-doc) after its
// options, which set nothing. Without --input, a word that names a file is most likely the
// description given without -i: reading standard input instead would replace the outputs of
// a run with those of an empty description, so the run is refused before anything is read
// (false, with one line that names the fix). Any other word is named in a warning and the
// run goes on as without it: build scripts pass base names, and make rules pipe the
// description in.
bool check_stray_words(const char *program, char *const *words, int count, bool input_given);

#endif
