// Preloaded by the fault tests: closing an output (a file whose name ends in
// .FMT) really closes it and then fails with EIO, as a network file system
// or a full quota reports a lost write only at the close.
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace {

bool IsOutput(int fd) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  const ssize_t n = readlink(link, target, sizeof target);
  return n >= 4 && memcmp(target + n - 4, ".FMT", 4) == 0;
}

}  // namespace

extern "C" int close(int fd) {
  using CloseFunction = int (*)(int);
  static const CloseFunction real_close = reinterpret_cast<CloseFunction>(dlsym(RTLD_NEXT, "close"));
  const bool output = IsOutput(fd);
  const int result = real_close(fd);
  if (result != 0 || !output) return result;
  errno = EIO;
  return -1;
}
