// Output files of the generator.
#include "fileutils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <utility>

namespace {

// The temporary files being written, for remove_unfinished_outputs. The texts belong to the
// Target records of the write in progress, which outlive their entries here.
constexpr int kMaxPending = 8;
const char *volatile pending[kMaxPending];
volatile std::sig_atomic_t pending_count = 0;

void add_pending(const char *path) {
  if (pending_count < kMaxPending) {
    pending[pending_count] = path;
    pending_count = pending_count + 1;
  }
}

void drop_pending(const char *path) {
  for (int i = 0; i < pending_count; ++i)
    if (pending[i] == path) pending[i] = nullptr;
}

// The files being overwritten in place (open) and their old content, for
// remove_unfinished_outputs to put back. The content belongs to the Target records too.
struct Overwritten {
  int fd;
  const char *old;
  size_t size;
};
volatile Overwritten overwritten[kMaxPending];
volatile std::sig_atomic_t overwritten_count = 0;

bool write_all(int fd, const char *data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool write_all(int fd, const std::string &content) { return write_all(fd, content.data(), content.size()); }

// False when there is no room to keep the old content, and the file is then not overwritten.
bool add_overwritten(int fd, const std::string &old) {
  if (overwritten_count >= kMaxPending) return false;
  overwritten[overwritten_count].fd = fd;
  overwritten[overwritten_count].old = old.data();
  overwritten[overwritten_count].size = old.size();
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the entry is whole before it counts
  overwritten_count = overwritten_count + 1;
  return true;
}

// Writes the old content back over what was written in place; safe in a signal handler.
void put_back_overwritten() {
  for (int i = 0; i < overwritten_count; ++i) {
    const int fd = overwritten[i].fd;
    if (::lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, overwritten[i].old, overwritten[i].size))
      (void)::ftruncate(fd, static_cast<off_t>(overwritten[i].size));
  }
}

// A signal that ends the process while the files are written takes the temporary files with
// it and puts back what was overwritten; the process then ends by the same signal as it would
// have. A signal that the caller ignores or catches is left to it (SIGXFSZ ignored makes an
// oversized write an error instead).
const int kFatalSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGXFSZ,
                             SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF};
constexpr size_t kSignalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];

extern "C" void remove_and_reraise(int sig) {
  remove_unfinished_outputs();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

class SignalGuard {
 public:
  SignalGuard() {
    struct sigaction action = {};
    action.sa_handler = remove_and_reraise;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignalCount; ++i) {
      installed_[i] = sigaction(kFatalSignals[i], nullptr, &previous_[i]) == 0 &&
                      !(previous_[i].sa_flags & SA_SIGINFO) && previous_[i].sa_handler == SIG_DFL &&
                      sigaction(kFatalSignals[i], &action, nullptr) == 0;
    }
  }
  ~SignalGuard() {
    for (size_t i = 0; i < kSignalCount; ++i)
      if (installed_[i]) sigaction(kFatalSignals[i], &previous_[i], nullptr);
  }
  SignalGuard(const SignalGuard &) = delete;
  SignalGuard &operator=(const SignalGuard &) = delete;

 private:
  struct sigaction previous_[kSignalCount];
  bool installed_[kSignalCount] = {};
};

// Holds back every signal that can be held back while the files are renamed, so that none
// comes between two renames and parts the pair; they arrive when the holder is destroyed.
// Not those of a fault in the program itself, which cannot wait.
class SignalHold {
 public:
  SignalHold() = default;
  ~SignalHold() {
    if (held_) sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  SignalHold(const SignalHold &) = delete;
  SignalHold &operator=(const SignalHold &) = delete;
  void hold() {
    sigset_t all;
    sigfillset(&all);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&all, sig);
    held_ = held_ || sigprocmask(SIG_BLOCK, &all, &previous_) == 0;
  }

 private:
  sigset_t previous_;
  bool held_ = false;
};

std::string directory_of(const std::string &path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_in_directory(const std::string &path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows the symbolic links that path itself is (not those of its directories), so that the
// file is replaced where it lives and the links stay. A dangling link gives the path it
// points to, where the file is then created.
bool follow_links(std::string &path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    ssize_t n;
    while ((n = readlink(path.c_str(), &target[0], target.size())) == static_cast<ssize_t>(target.size()))
      target.resize(target.size() * 2);
    if (n <= 0) return false;
    target.resize(static_cast<size_t>(n));
    if (target[0] != '/' && path.find('/') != std::string::npos) target = directory_of(path) + "/" + target;
    path = target;
  }
  errno = ELOOP;
  return false;
}

enum class Method {
  replace,   // a temporary file beside the target, renamed over it
  direct,    // no regular file: written as it is
  in_place,  // a regular file in a directory that takes no new file: overwritten, and put
             // back as it was when the run fails
};

struct Target {
  const OutputFile *file = nullptr;
  std::string path;  // where the file lives, links followed
  Method method = Method::replace;
  bool exists = false;
  struct stat info = {};
  std::string temp;
  std::string old;  // the content of an in_place file before it was overwritten
  int fd = -1;
};

// One name per process, run and attempt; the exclusive create settles any clash.
std::string temporary_name(const std::string &path, unsigned attempt) {
  static unsigned serial = 0;
  struct timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long long mix = (static_cast<unsigned long long>(getpid()) << 32) ^
                           static_cast<unsigned long long>(now.tv_nsec) ^
                           (static_cast<unsigned long long>(++serial) << 20) ^ (attempt * 0x9e3779b97f4a7c15ULL);
  static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 8; ++i) {
    suffix += digits[mix % 36];
    mix /= 36;
  }
  // The name stays within the limit of a name even for the longest target name.
  std::string name = name_in_directory(path).substr(0, 200);
  std::string dir = path.find('/') == std::string::npos ? "" : directory_of(path) + "/";
  return dir + "." + name + "." + suffix;
}

int create_temporary(Target &t) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    t.temp = temporary_name(t.path, attempt);
    // 0666 before the file-creation mask, as a new output gets; a replaced one keeps its mode.
    t.fd = ::open(t.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (t.fd >= 0) {
      if (t.exists) (void)fchmod(t.fd, t.info.st_mode & 07777);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// What a target is and how it is written. False when it cannot be written at all.
bool prepare(const OutputFile &file, Target &t) {
  t.file = &file;
  t.path = file.path;
  struct stat seen = {};
  const bool seen_ok = stat(file.path.c_str(), &seen) == 0;
  // Only a file that is not there yet may be missing (a name too long, a directory on the
  // way that is a file, cannot be created either).
  if (!seen_ok && errno != ENOENT) return false;
  if (seen_ok && S_ISDIR(seen.st_mode)) return false;
  if (seen_ok && !S_ISREG(seen.st_mode)) {
    t.method = Method::direct;
    t.exists = true;
    t.info = seen;
    return true;
  }
  if (!follow_links(t.path)) return false;
  t.exists = seen_ok;
  t.info = seen;
  if (seen_ok) {
    // An existing file that this process may not write is refused, as it was when outputs
    // were overwritten: a read-only output is not quietly replaced.
    if (access(file.path.c_str(), W_OK) != 0) return false;
    struct stat real;
    // A link the directory walk cannot follow (a /proc name, say) is written through.
    if (stat(t.path.c_str(), &real) != 0 || real.st_dev != seen.st_dev || real.st_ino != seen.st_ino) {
      t.path = file.path;
      t.method = Method::in_place;
    }
  }
  return true;
}

// Two targets are the same file when they are one inode, or, not existing yet, one name in
// one directory.
bool same_file(const Target &a, const Target &b) {
  if (a.exists || b.exists)
    return a.exists && b.exists && a.info.st_dev == b.info.st_dev && a.info.st_ino == b.info.st_ino;
  struct stat da, db;
  if (stat(directory_of(a.path).c_str(), &da) != 0 || stat(directory_of(b.path).c_str(), &db) != 0)
    return a.path == b.path;
  return da.st_dev == db.st_dev && da.st_ino == db.st_ino &&
         name_in_directory(a.path) == name_in_directory(b.path);
}

// Two runs into the same directories rename their files under a lock of the directories, so
// the pair left behind comes from one run. Advisory and best effort: a file system without
// locks still gets whole files.
class DirectoryLocks {
 public:
  explicit DirectoryLocks(const std::vector<Target> &targets) {
    std::vector<std::pair<std::pair<dev_t, ino_t>, int>> dirs;
    for (const Target &t : targets) {
      if (t.method != Method::replace) continue;
      int fd = ::open(directory_of(t.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      struct stat info;
      if (fd < 0) continue;
      if (fstat(fd, &info) != 0) {
        ::close(fd);
        continue;
      }
      dirs.push_back({{info.st_dev, info.st_ino}, fd});
    }
    // One order for every run, so that two runs never wait for each other's second lock.
    std::sort(dirs.begin(), dirs.end());
    for (size_t i = 0; i < dirs.size(); ++i) {
      if (i > 0 && dirs[i].first == dirs[i - 1].first) {
        ::close(dirs[i].second);
        continue;
      }
      while (flock(dirs[i].second, LOCK_EX) != 0 && errno == EINTR) {
      }
      fds_.push_back(dirs[i].second);
    }
  }
  ~DirectoryLocks() {
    for (int fd : fds_) ::close(fd);
  }
  DirectoryLocks(const DirectoryLocks &) = delete;
  DirectoryLocks &operator=(const DirectoryLocks &) = delete;

 private:
  std::vector<int> fds_;
};

// Whether the file at the target holds exactly the new content already.
bool holds(const Target &t) {
  struct stat info;
  if (stat(t.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<unsigned long long>(info.st_size) != t.file->content.size())
    return false;
  int fd = ::open(t.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const std::string &content = t.file->content;
  char buffer[64 * 1024];
  size_t done = 0;
  bool same = true;
  while (same) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      same = n == 0 && done == content.size();
      break;
    }
    same = done + static_cast<size_t>(n) <= content.size() &&
           content.compare(done, static_cast<size_t>(n), buffer, static_cast<size_t>(n)) == 0;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return same;
}

void discard(std::vector<Target> &targets) {
  put_back_overwritten();
  overwritten_count = 0;
  for (Target &t : targets) {
    if (t.fd >= 0) ::close(t.fd);
    t.fd = -1;
    if (!t.temp.empty()) {
      ::unlink(t.temp.c_str());
      drop_pending(t.temp.c_str());
      t.temp.clear();
    }
  }
  pending_count = 0;
}

int fail(std::vector<Target> &targets, const char *what, const OutputFile &file) {
  discard(targets);
  std::fprintf(stderr, "Error %s %s\n", what, file.path.c_str());
  return 1;
}

// Writes a device or FIFO as it is.
int write_through(std::vector<Target> &targets, Target &t) {
  t.fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (t.fd < 0) return fail(targets, "creating", *t.file);
  bool ok = write_all(t.fd, t.file->content);
  ok = ::close(t.fd) == 0 && ok;
  t.fd = -1;
  return ok ? 0 : fail(targets, "writing", *t.file);
}

bool read_all(int fd, std::string &content) {
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    content.append(buffer, static_cast<size_t>(n));
  }
}

// Overwrites a regular file where it is, its old content kept to put back should this or a
// later file fail (or a signal end the run) before the run is complete. The file stays open
// until then; fsync makes a write that fails late fail here. A file that cannot be read,
// whose content could not be put back, is refused.
int overwrite(std::vector<Target> &targets, Target &t) {
  if (holds(t) && utimensat(AT_FDCWD, t.path.c_str(), nullptr, 0) == 0) return 0;
  t.fd = ::open(t.path.c_str(), O_RDWR | O_CLOEXEC);
  if (t.fd < 0 || !read_all(t.fd, t.old) || !add_overwritten(t.fd, t.old))
    return fail(targets, "creating", *t.file);
  bool ok = ::lseek(t.fd, 0, SEEK_SET) == 0 && write_all(t.fd, t.file->content) &&
            ::ftruncate(t.fd, static_cast<off_t>(t.file->content.size())) == 0 &&
            (::fsync(t.fd) == 0 || errno == EINVAL);
  return ok ? 0 : fail(targets, "writing", *t.file);
}

// Writes the new content to a temporary file beside the target. 0, or 1 after the message
// (every temporary file then removed). A directory that takes no new file may still hold an
// output that can be overwritten where it is: the target is then left to overwrite.
int write_temporary(std::vector<Target> &targets, Target &t) {
  int error = create_temporary(t);
  if (error != 0) {
    t.temp.clear();
    if (t.exists && (error == EACCES || error == EPERM)) {
      t.method = Method::in_place;
      t.path = t.file->path;
      return 0;
    }
    return fail(targets, "creating", *t.file);
  }
  add_pending(t.temp.c_str());
  bool ok = write_all(t.fd, t.file->content);
  ok = ::close(t.fd) == 0 && ok;
  t.fd = -1;
  return ok ? 0 : fail(targets, "writing", *t.file);
}

}  // namespace

void remove_unfinished_outputs() {
  for (int i = 0; i < pending_count; ++i)
    if (const char *path = pending[i]) ::unlink(path);
  put_back_overwritten();
}

namespace {

// With check_description, a file that is the description's (see is_description_file) is
// refused before anything is written.
int write_files(const std::vector<OutputFile> &files, bool check_description, const char *description) {
  std::vector<Target> targets(files.size());  // never resized: pending points into it
  for (size_t i = 0; i < files.size(); ++i) {
    if (!prepare(files[i], targets[i])) return fail(targets, "creating", files[i]);
    if (check_description && is_description_file(files[i].path, description)) {
      std::fprintf(stderr, "argwright: the description and %s are the same file\n", files[i].path.c_str());
      return 1;
    }
    for (size_t j = 0; j < i; ++j)
      if (same_file(targets[j], targets[i])) {
        std::fprintf(stderr, "argwright: %s and %s are the same file\n", files[j].path.c_str(),
                     files[i].path.c_str());
        return 1;
      }
  }

  SignalHold hold;  // released after the handlers are restored: a held signal meets the caller's
  SignalGuard signals;
  // Every new file is written before any old one is replaced. A file that holds the new
  // content already (the same description again) needs no new file: it is only touched, as
  // a rewrite would touch it, which also spares the system writing out a file renamed over
  // another at once (ext4 does).
  for (Target &t : targets)
    if (t.method == Method::replace && !holds(t) && write_temporary(targets, t) != 0) return 1;
  for (Target &t : targets) {
    if (t.method == Method::direct && write_through(targets, t) != 0) return 1;
    if (t.method == Method::in_place && overwrite(targets, t) != 0) return 1;
  }

  DirectoryLocks locks(targets);
  for (Target &t : targets) {
    if (t.method != Method::replace) continue;
    if (holds(t) && utimensat(AT_FDCWD, t.path.c_str(), nullptr, 0) == 0) {
      if (!t.temp.empty()) ::unlink(t.temp.c_str());
      drop_pending(t.temp.c_str());
      t.temp.clear();
    } else if (t.temp.empty()) {
      // A file that another run has changed since it was compared gets its new file now.
      if (write_temporary(targets, t) != 0) return 1;
      if (t.method == Method::in_place && overwrite(targets, t) != 0) return 1;
    }
  }
  hold.hold();
  for (Target &t : targets) {
    if (t.method != Method::replace || t.temp.empty()) continue;
    if (::rename(t.temp.c_str(), t.path.c_str()) != 0) return fail(targets, "writing", *t.file);
    drop_pending(t.temp.c_str());
    t.temp.clear();
  }
  pending_count = 0;
  overwritten_count = 0;
  for (Target &t : targets)
    if (t.fd >= 0) ::close(t.fd);
  return 0;
}

}  // namespace

bool is_description_file(const std::string &path, const char *description) {
  struct stat target, source;
  if (stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return false;
  if (description ? stat(description, &source) != 0 : fstat(STDIN_FILENO, &source) != 0) return false;
  return target.st_dev == source.st_dev && target.st_ino == source.st_ino;
}

int write_output_files(const std::vector<OutputFile> &files) { return write_files(files, false, nullptr); }

int write_output_files(const std::vector<OutputFile> &files, const char *description) {
  return write_files(files, true, description);
}
