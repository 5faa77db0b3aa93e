// Output files of the generator.
#include "fileutils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

std::string create_filename(const std::string &base, const std::string &ext) { return base + "." + ext; }

static bool write_all(int fd, const std::string &content) {
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int write_output_file(const std::string &path, const std::string &content) {
  // An existing file is overwritten and then cut to the new length rather than truncated
  // first: on some file systems replacing the contents of a truncated file forces it to be
  // written out at close, which costs more than the whole generation.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    std::fprintf(stderr, "Error creating %s\n", path.c_str());
    return 1;
  }
  struct stat info;
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  bool ok = write_all(fd, content);
  if (ok && regular) ok = ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    std::fprintf(stderr, "Error writing %s\n", path.c_str());
    // A truncated source would only fail later, in someone's build; a device or a pipe is
    // not ours to remove.
    if (regular) std::remove(path.c_str());
    return 1;
  }
  return 0;
}
