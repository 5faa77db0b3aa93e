// Output files of the generator.
#ifndef ARGWRIGHT_FILEUTILS_H
#define ARGWRIGHT_FILEUTILS_H

#include <string>

// base name, ".", extension.
std::string create_filename(const std::string &base, const std::string &ext);

// Creates (or truncates) the file and writes the content. Prints "Error creating %s" or
// "Error writing %s" and returns 1 on failure; 0 on success.
int write_output_file(const std::string &path, const std::string &content);

#endif
