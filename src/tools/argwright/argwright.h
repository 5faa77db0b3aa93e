// The tool's entry and run sequence: the tool's own options, the description loaded by the
// front end (front_end.h) into a model of the run's own, and the finished model, through its
// view (model_view.h), handed to a writer: the C generator (gm.h), or the help document
// (help_doc.h) printed by the showing options.
#ifndef ARGWRIGHT_ARGWRIGHT_H
#define ARGWRIGHT_ARGWRIGHT_H

// The whole run of the tool; the result is the exit status. Every run owns its model, its
// reader and its settings and releases them when it ends, so a process may run the tool more
// than once (the fuzz target does).
int argwright_main(int argc, char **argv);

#endif
