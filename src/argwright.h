// The tool's entry and run sequence: the tool's own options, the description read (reader.h)
// into the model (model.h) and completed, and the finished model handed to a writer: the C
// generator (gm.h), or the help printed by the showing options.
#ifndef ARGWRIGHT_ARGWRIGHT_H
#define ARGWRIGHT_ARGWRIGHT_H

#include <string>

// Transitional: the model and the former names of its registry, for the code that still
// reaches them through this header.
#include "globals.h"

// Writes the text to standard output, turning the escape pairs backslash-n and backslash-quote
// into the characters they stand for, then ends the line.
void output_formatted_string(const std::string &text);
// The empty line and the maintainer line printed after the tool's help.
void print_reportbugs();

// A text of the tool's command line (or of the args statement) in the form of the
// description's texts, which go into C literals as they stand: backslash sequences stay as
// written, as they do in a description, while a double quote, which a description can only
// write escaped, is escaped, and so is a backslash at the very end, which would escape the
// closing quote of the literal. The settings that complete the model and shape the help take
// their texts in this form.
std::string literal_from_command_line(const char *text);

// The whole run of the tool; the result is the exit status.
int argwright_main(int argc, char **argv);

#endif
