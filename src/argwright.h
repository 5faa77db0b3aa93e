// The tool's entry and run sequence: the tool's own options, the description read (reader.h)
// into the model (model.h) and completed, and the finished model, through its view
// (model_view.h), handed to a writer: the C generator (gm.h), or the help document
// (help_doc.h) printed by the showing options.
#ifndef ARGWRIGHT_ARGWRIGHT_H
#define ARGWRIGHT_ARGWRIGHT_H

#include <string>

#include "model.h"

// The whole run of the tool; the result is the exit status. Every run starts from an empty
// model and releases the model and the tool's settings when it ends, so a process may run
// the tool more than once (the fuzz target does).
int argwright_main(int argc, char **argv);

// The empty line and the maintainer line printed after the tool's help.
void print_reportbugs();

// The legal notice printed after the version, for the current years, on standard output.
void print_copyright();

// A text of the tool's command line (or of the args statement) in the form of the
// description's texts, which go into C literals as they stand: backslash sequences stay as
// written, as they do in a description, while a double quote, which a description can only
// write escaped, is escaped, and so is a backslash at the very end, which would escape the
// closing quote of the literal. The settings that complete the model and shape the help take
// their texts in this form.
std::string literal_from_command_line(const char *text);

// The words left on the command line of program (argwright or argwright-doc) after its
// options, which set nothing. Without --input, a word that names a file is most likely the
// description given without -i: reading standard input instead would replace the outputs of
// a run with those of an empty description, so the run is refused before anything is read
// (false, with one line that names the fix). Any other word is named in a warning and the
// run goes on as without it: build scripts pass base names, and make rules pipe the
// description in.
bool check_stray_words(const char *program, char *const *words, int count, bool input_given);

// A line on standard error saying that the description is read from the terminal, when
// standard input is one: a run that waits there would otherwise look like one that hangs.
void announce_terminal_input(const char *program);

struct argwright_args_info;
struct Registry;
// The description's args statement, when it has one, applied over the tool's options in info
// (it adds to the command line); false, with the tool's message, when it does not parse.
bool apply_args_statement(const Registry &model, argwright_args_info &info);

// Whether the tool adds its help and version options, given --no-help and --no-version of
// the command line and the text of an args statement (Registry::automatic_options).
AutomaticOptions automatic_options(bool no_help, bool no_version, const opt_text &args);

#endif
