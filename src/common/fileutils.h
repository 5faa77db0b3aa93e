// Output files of the generator.
#ifndef ARGWRIGHT_FILEUTILS_H
#define ARGWRIGHT_FILEUTILS_H

#include <string>
#include <vector>

struct OutputFile {
  std::string path;
  std::string content;
};

// Writes the files of one run so that no file is ever seen half-written and a failure leaves
// the old files as they were: each regular file is written to a temporary file in the
// directory of its target (the target of a symbolic link, which stays), and only when every
// file is complete are they renamed over their targets, one after the other, with every
// signal that can wait held back until the last rename. A target that is no regular file (a
// device, a FIFO) is written directly. A regular file in a directory that takes no new file
// is overwritten where it is, its old content kept and written back should the run fail. Two
// paths that name the same file are refused. Prints "Error creating %s", "Error writing %s"
// or the same-file message and returns 1 on failure; 0 on success.
int write_output_files(const std::vector<OutputFile> &files);

// The same, for files made from a description: an output that is the description's file
// (description, or the regular file standard input reads when it is null) is refused too,
// before anything is written.
int write_output_files(const std::vector<OutputFile> &files, const char *description);

// Whether path names a regular file that is the description's own: the file description
// names, or the one standard input reads when it is null (a device, such as /dev/null, may be
// both).
bool is_description_file(const std::string &path, const char *description);

// Removes the temporary files of a write in progress and writes the old content back into
// the files it has overwritten in place; safe in a signal handler. For the paths that end the
// process while the files are written (lack of memory).
void remove_unfinished_outputs();

#endif
