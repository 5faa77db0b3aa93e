// What the entries of argwright and argwright-doc share: the notices after their help and
// version texts, and the tool's own options (cmdline.h), which set the settings on
// argwright's command line and in the args statement of every description both programs read.
#ifndef ARGWRIGHT_TOOL_SHARED_H
#define ARGWRIGHT_TOOL_SHARED_H

#include "awds.h"
#include "front_end.h"
#include "model.h"
#include "reader.h"

// The empty line and the maintainer line printed after the tool's help.
void print_reportbugs();

// The legal notice printed after the version, for the current years, on standard output.
void print_copyright();

struct argwright_args_info;
// The options given in info (argwright's own parser) applied over the settings: each one given
// replaces the setting, a flag given turns it over, and an argument that may be left out and
// is left out keeps a value set before (else takes the option's default).
void apply_tool_options(const argwright_args_info &info, ToolSettings &settings);

// Whether the tool adds its help and version options (Registry::automatic_options) while a
// description is read with these settings and the text of an args statement read so far:
// --no-help and --no-version there count as given with the settings. A text that does not
// parse turns both off, so that it refuses no option: the load ends on that text, with its
// own message, once the description is read.
AutomaticOptions automatic_options(const ToolSettings &settings, const opt_text &args);

// The front end's load_description with the args statement read as the tool's options.
bool load_description(const DescriptionSource &source, ToolSettings &settings, ReaderState &reader,
                      Registry &model);

#endif
