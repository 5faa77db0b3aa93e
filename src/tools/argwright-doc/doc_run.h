// The run of argwright-doc: its own options, the description loaded by the front end that
// argwright loads it with (front_end.h: the same messages, the same statuses), and one
// writer's output to standard output or to a file.
#ifndef ARGWRIGHT_DOC_DOC_RUN_H
#define ARGWRIGHT_DOC_DOC_RUN_H

// The whole run; the result is the exit status: 0, 1 for any error, 2 when memory runs out.
int argwright_doc_main(int argc, char **argv);

#endif
