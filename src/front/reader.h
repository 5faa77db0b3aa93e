// The description reader: the scanner (scanner.h) turns the text of a description into
// tokens, the parser (parser.h) turns its statements into calls on the option model
// (model.h). What both keep while they read is one object, owned by the reader's caller and
// reset before every description.
#ifndef ARGWRIGHT_READER_H
#define ARGWRIGHT_READER_H

#include <cstdio>

#include "model.h"
#include "parser.h"
#include "scanner.h"

// What reading one description keeps: the scanner and the parser's state. Whoever reads
// owns one and hands it to read_description, which resets it first.
struct ReaderState {
  Scanner scanner;
  ParserState parser;

  // Back to the state before the first token: standard input, normal context, line 1, empty
  // line text, column 0, nothing buffered and no statement seen.
  void reset();
};

// Reads the whole description from in into the model, which the caller has made empty and
// given the file name (argwright_input_filename) for the messages. The text is read into
// memory first, so that a read error (a directory given as input, say) is an error of the run.
// 0: accepted; 1: refused, or not readable; 2: too deeply nested ("memory exhausted"). The
// messages are printed to standard error.
int read_description(ReaderState &reader, Registry &model, std::FILE *in);

#endif
