// The write sandbox: checking wrappers of the C library's file-writing functions.
#include "sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string root;           // empty: not entered
std::string resolved_root;  // with its links followed
// Raised in allowed and allowed_at only, once per refusal, and set back to 0 by enter.
unsigned refusals = 0;

// The path with its links followed, or "" when realpath fails, as it does for a file that does not
// exist yet; inside relies on that. Given a null buffer, realpath allocates the result, so it is
// copied and freed here.
std::string resolved(const std::string &path) {
  char *real = realpath(path.c_str(), nullptr);
  if (!real) return "";
  std::string result = real;
  std::free(real);
  return result;
}

// A purely textual test that ends on a whole path component. With dir "/tmp/box", "/tmp/box/a"
// passes, "/tmp/boxes/a" fails because character 8 is 'e' and not '/', and "/tmp/box" itself fails
// for not being longer.
bool below(const std::string &path, const std::string &dir) {
  return path.compare(0, dir.size(), dir) == 0 && path.size() > dir.size() && path[dir.size()] == '/';
}

// The check behind every wrapper. When it returns false the refusal is already counted and errno
// set, so the wrapper only has to return its function's failure value.
bool allowed(const char *path) {
  if (root.empty() || sandbox::inside(path)) return true;
  ++refusals;
  // Set after the call of inside, whose realpath and lstat may leave another value in errno.
  errno = EACCES;
  return false;
}

// "r" and "rb" only read; "r+" is caught by its plus sign.
bool writes(const char *mode) { return std::strpbrk(mode, "wa+") != nullptr; }

// The access mode is a field, not a bit, hence the mask before comparing. O_RDONLY | O_CREAT also
// counts as writing, since it can create a file.
bool writes(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC | O_APPEND)) != 0; }

// Paths relative to a directory descriptor other than the working directory are not looked
// into: a write through one is refused.
bool allowed_at(int dirfd, const char *path) {
  // An absolute path makes the descriptor irrelevant, so it goes on to allowed. So does a path
  // relative to AT_FDCWD, which inside then turns down for not starting with '/'.
  if (path[0] != '/' && dirfd != AT_FDCWD && !root.empty()) {
    ++refusals;
    errno = EACCES;
    return false;
  }
  return allowed(path);
}

}  // namespace

namespace sandbox {

// dir has to exist by now for its links to be followed, and must not end in a slash: below expects
// the separator right after it. Entering again replaces the directory and restarts the count.
void enter(const std::string &dir) {
  root = dir;
  resolved_root = resolved(dir);
  refusals = 0;
}

// An empty root is what switches the checks off. The count stays, so refused can still be read
// after leaving.
void leave() { root.clear(); }

// The path is tested twice: as written against root, then with its links followed against
// resolved_root. Any ".." in the text is enough to fail, even within a name such as "a..b".
bool inside(const char *path) {
  if (!path || path[0] != '/' || std::strstr(path, "..") || !below(path, root)) return false;
  // Links on the way (a link in the sandbox to a file outside, say) must not lead out: the
  // file, or its directory when it does not exist yet, is looked up.
  std::string real = resolved(path);
  struct stat info;
  if (real.empty()) {
    // Since lstat does not follow the last link, success here means that the name exists although
    // realpath could not resolve it. Creating a file through such a link would create its target,
    // wherever that lies.
    if (lstat(path, &info) == 0) return false;  // a dangling link
    // Only the last component may be missing: "/tmp/box/new" is looked up as "/tmp/box", and
    // "/new" is put back behind the result. A path whose parent does not exist either is not
    // inside.
    const std::string text = path;
    real = resolved(text.substr(0, text.rfind('/')));
    if (real.empty()) return false;
    real += text.substr(text.rfind('/'));
  }
  // Both sides have their links followed, so a sandbox directory that is itself reached through a
  // link still matches.
  return below(real, resolved_root);
}

unsigned refused() { return refusals; }

}  // namespace sandbox

// The mode argument of the opening functions is there only with O_CREAT or O_TMPFILE.
#define ARGWRIGHT_OPEN_MODE(flags, mode)           \
  mode_t mode = 0;                                 \
  if ((flags) & (O_CREAT | O_TMPFILE)) {           \
    va_list args;                                  \
    va_start(args, flags);                         \
    mode = static_cast<mode_t>(va_arg(args, int)); \
    va_end(args);                                  \
  }

extern "C" {

// With --wrap=fopen the linker binds __real_fopen to the C library's function and calls of fopen
// to __wrap_fopen, and so on for each name. Calling the plain name in a wrapper would lead back
// into the wrapper.
std::FILE *__real_fopen(const char *path, const char *mode);
std::FILE *__real_fopen64(const char *path, const char *mode);
std::FILE *__real_freopen(const char *path, const char *mode, std::FILE *stream);
std::FILE *__real_freopen64(const char *path, const char *mode, std::FILE *stream);
int __real_open(const char *path, int flags, ...);
int __real_open64(const char *path, int flags, ...);
int __real_openat(int dirfd, const char *path, int flags, ...);
int __real_openat64(int dirfd, const char *path, int flags, ...);
int __real_creat(const char *path, mode_t mode);
int __real_creat64(const char *path, mode_t mode);
int __real_rename(const char *from, const char *to);
int __real_renameat(int fromfd, const char *from, int tofd, const char *to);
int __real_renameat2(int fromfd, const char *from, int tofd, const char *to, unsigned flags);
int __real_link(const char *from, const char *to);
int __real_linkat(int fromfd, const char *from, int tofd, const char *to, int flags);
int __real_symlink(const char *target, const char *path);
int __real_symlinkat(const char *target, int dirfd, const char *path);
int __real_unlink(const char *path);
int __real_unlinkat(int dirfd, const char *path, int flags);
int __real_remove(const char *path);
int __real_rmdir(const char *path);
int __real_mkdir(const char *path, mode_t mode);
int __real_mkdirat(int dirfd, const char *path, mode_t mode);
int __real_mkfifo(const char *path, mode_t mode);
int __real_mknod(const char *path, mode_t mode, dev_t dev);
int __real_chmod(const char *path, mode_t mode);
int __real_fchmodat(int dirfd, const char *path, mode_t mode, int flags);
int __real_truncate(const char *path, off_t length);
int __real_truncate64(const char *path, off64_t length);

// The mode is tested first, so reading is possible anywhere and is never counted as a refusal.
std::FILE *__wrap_fopen(const char *path, const char *mode) {
  return writes(mode) && !allowed(path) ? nullptr : __real_fopen(path, mode);
}
std::FILE *__wrap_fopen64(const char *path, const char *mode) {
  return writes(mode) && !allowed(path) ? nullptr : __real_fopen64(path, mode);
}
// A null path asks for a new mode on the file already open, so there is no path to check. On a
// refusal the real function is not called and the stream stays as it was.
std::FILE *__wrap_freopen(const char *path, const char *mode, std::FILE *stream) {
  return path && writes(mode) && !allowed(path) ? nullptr : __real_freopen(path, mode, stream);
}
std::FILE *__wrap_freopen64(const char *path, const char *mode, std::FILE *stream) {
  return path && writes(mode) && !allowed(path) ? nullptr : __real_freopen64(path, mode, stream);
}
int __wrap_open(const char *path, int flags, ...) {
  // Declares the local mode used below. It is 0 for a plain open, where the real function does not
  // look at it.
  ARGWRIGHT_OPEN_MODE(flags, mode)
  return writes(flags) && !allowed(path) ? -1 : __real_open(path, flags, mode);
}
int __wrap_open64(const char *path, int flags, ...) {
  ARGWRIGHT_OPEN_MODE(flags, mode)
  return writes(flags) && !allowed(path) ? -1 : __real_open64(path, flags, mode);
}
int __wrap_openat(int dirfd, const char *path, int flags, ...) {
  ARGWRIGHT_OPEN_MODE(flags, mode)
  return writes(flags) && !allowed_at(dirfd, path) ? -1 : __real_openat(dirfd, path, flags, mode);
}
int __wrap_openat64(int dirfd, const char *path, int flags, ...) {
  ARGWRIGHT_OPEN_MODE(flags, mode)
  return writes(flags) && !allowed_at(dirfd, path) ? -1 : __real_openat64(dirfd, path, flags, mode);
}
// There are no flags to test, as creat always creates or truncates.
int __wrap_creat(const char *path, mode_t mode) { return allowed(path) ? __real_creat(path, mode) : -1; }
int __wrap_creat64(const char *path, mode_t mode) { return allowed(path) ? __real_creat64(path, mode) : -1; }
// Both names change: one disappears and the other may be replaced. If from is refused, to is not
// looked at, so one call counts one refusal.
int __wrap_rename(const char *from, const char *to) {
  return allowed(from) && allowed(to) ? __real_rename(from, to) : -1;
}
int __wrap_renameat(int fromfd, const char *from, int tofd, const char *to) {
  return allowed_at(fromfd, from) && allowed_at(tofd, to) ? __real_renameat(fromfd, from, tofd, to) : -1;
}
int __wrap_renameat2(int fromfd, const char *from, int tofd, const char *to, unsigned flags) {
  return allowed_at(fromfd, from) && allowed_at(tofd, to) ? __real_renameat2(fromfd, from, tofd, to, flags) : -1;
}
// A link made inside to a file outside would let a later write through it escape: both ends
// must be inside.
int __wrap_link(const char *from, const char *to) {
  return allowed(from) && allowed(to) ? __real_link(from, to) : -1;
}
int __wrap_linkat(int fromfd, const char *from, int tofd, const char *to, int flags) {
  return allowed_at(fromfd, from) && allowed_at(tofd, to) ? __real_linkat(fromfd, from, tofd, to, flags) : -1;
}
// The target is checked as a path of its own, so a relative target is refused while the sandbox is
// entered, even one that would lead to a file inside.
int __wrap_symlink(const char *target, const char *path) {
  return allowed(target) && allowed(path) ? __real_symlink(target, path) : -1;
}
int __wrap_symlinkat(const char *target, int dirfd, const char *path) {
  return allowed(target) && allowed_at(dirfd, path) ? __real_symlinkat(target, dirfd, path) : -1;
}
// The check follows links although unlink removes the link itself: a link inside that points
// outside cannot be removed.
int __wrap_unlink(const char *path) { return allowed(path) ? __real_unlink(path) : -1; }
int __wrap_unlinkat(int dirfd, const char *path, int flags) {
  return allowed_at(dirfd, path) ? __real_unlinkat(dirfd, path, flags) : -1;
}
int __wrap_remove(const char *path) { return allowed(path) ? __real_remove(path) : -1; }
int __wrap_rmdir(const char *path) { return allowed(path) ? __real_rmdir(path) : -1; }
// The parent must exist for the check to pass, so nested directories have to be made from the top
// down.
int __wrap_mkdir(const char *path, mode_t mode) { return allowed(path) ? __real_mkdir(path, mode) : -1; }
int __wrap_mkdirat(int dirfd, const char *path, mode_t mode) {
  return allowed_at(dirfd, path) ? __real_mkdirat(dirfd, path, mode) : -1;
}
int __wrap_mkfifo(const char *path, mode_t mode) { return allowed(path) ? __real_mkfifo(path, mode) : -1; }
int __wrap_mknod(const char *path, mode_t mode, dev_t dev) {
  return allowed(path) ? __real_mknod(path, mode, dev) : -1;
}
int __wrap_chmod(const char *path, mode_t mode) { return allowed(path) ? __real_chmod(path, mode) : -1; }
int __wrap_fchmodat(int dirfd, const char *path, mode_t mode, int flags) {
  return allowed_at(dirfd, path) ? __real_fchmodat(dirfd, path, mode, flags) : -1;
}
int __wrap_truncate(const char *path, off_t length) { return allowed(path) ? __real_truncate(path, length) : -1; }
int __wrap_truncate64(const char *path, off64_t length) {
  return allowed(path) ? __real_truncate64(path, length) : -1;
}

}  // extern "C"
