// Lack of memory anywhere in the tool.
#ifndef ARGWRIGHT_MEMORY_H
#define ARGWRIGHT_MEMORY_H

#include <new>

// While it lives, an allocation that fails ends the process with one line on standard error
// and status 2. No output is touched: the files are written only once they are complete in
// memory, and the temporary files of a write in progress are removed.
class OutOfMemoryExit {
 public:
  OutOfMemoryExit();
  ~OutOfMemoryExit();
  OutOfMemoryExit(const OutOfMemoryExit &) = delete;
  OutOfMemoryExit &operator=(const OutOfMemoryExit &) = delete;

 private:
  std::new_handler previous_;
};

#endif
