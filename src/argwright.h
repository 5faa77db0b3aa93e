// The tool's entry and run sequence: the tool's own options, the description read (reader.h)
// into the model (model.h) and completed, and the finished model, through its view
// (model_view.h), handed to a writer: the C generator (gm.h), or the help document
// (help_doc.h) printed by the showing options.
#ifndef ARGWRIGHT_ARGWRIGHT_H
#define ARGWRIGHT_ARGWRIGHT_H

// Transitional: the model and the former names of its registry, for the code that still
// reaches them through this header.
#include "globals.h"

// The whole run of the tool; the result is the exit status. Every run starts from an empty
// model and releases the model and the tool's settings when it ends, so a process may run
// the tool more than once (the fuzz target does).
int argwright_main(int argc, char **argv);

// The empty line and the maintainer line printed after the tool's help.
void print_reportbugs();

#endif
