// count_writes: a library to preload into a run of recase that counts its
// write() calls to standard error, for the benchmarks.
//
//   RECASE_COUNT_WRITES=FILE LD_PRELOAD=libcount_writes.so recase ...
//
// FILE then holds the count as 8 bytes. The count lives in a shared mapping
// of FILE, so it is there even though the program ends with _exit, which
// runs no destructors. Writes go on to the system unchanged.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

volatile std::uint64_t* Count = nullptr;

__attribute__((constructor)) void MapCount() {
  const char* path = std::getenv("RECASE_COUNT_WRITES");
  if (path == nullptr) return;
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (ftruncate(fd, sizeof(std::uint64_t)) == 0) {
    void* map = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map != MAP_FAILED) Count = static_cast<volatile std::uint64_t*>(map);
  }
  close(fd);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
  if (fd == STDERR_FILENO && Count != nullptr) *Count = *Count + 1;
  return syscall(SYS_write, fd, bytes, size);
}
