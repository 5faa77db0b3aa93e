// Output files of the generator.
#include "fileutils.h"

#include <sys/stat.h>

#include <cstdio>

std::string create_filename(const std::string &base, const std::string &ext) { return base + "." + ext; }

int write_output_file(const std::string &path, const std::string &content) {
  std::FILE *file = std::fopen(path.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "Error creating %s\n", path.c_str());
    return 1;
  }
  struct stat info;
  const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
  // A full disk shows only when the buffer is flushed, so the close is checked too.
  bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    std::fprintf(stderr, "Error writing %s\n", path.c_str());
    // A truncated source would only fail later, in someone's build; a device or a pipe is
    // not ours to remove.
    if (regular) std::remove(path.c_str());
    return 1;
  }
  return 0;
}
