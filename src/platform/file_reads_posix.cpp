#include "platform/file_reads.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace recase {

bool ReadSomeFrom(int fd, void* to, std::size_t n, std::size_t& got, std::string& error) {
  for (;;) {
    const ssize_t r = read(fd, to, n);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      error = std::strerror(errno);
      return false;
    }
    got = static_cast<std::size_t>(r);
    return true;
  }
}

bool IsRegularFileDescriptor(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool SeekDescriptor(int fd, std::uint64_t offset, std::string& error) {
  if (lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0) return true;
  error = std::strerror(errno);
  return false;
}

}  // namespace recase
