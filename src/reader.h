// The description reader: the scanner (scanner.h) turns the text of a description into
// tokens, the parser (parser.h) turns its statements into calls on the option model
// (model.h).
#ifndef ARGWRIGHT_READER_H
#define ARGWRIGHT_READER_H

#include <cstdio>

// Reads the whole description from in into the registry (model.h), which the caller has reset
// and given the file name (argwright_input_filename) for the messages. The reader starts from
// its initial state. The text is read into memory first, so that a read error (a directory
// given as input, say) is an error of the run. 0: accepted; 1: refused, or not readable; 2:
// too deeply nested ("memory exhausted"). The messages are printed to standard error.
int read_description(std::FILE *in);

#endif
