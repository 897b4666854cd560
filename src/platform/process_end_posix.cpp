/*
 * Writes the last report and ends the process with bare system calls.
 */
#include "platform/process_end.h"

#include <unistd.h>

#include <cerrno>

namespace recase {

void WriteReport(const char* text, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(STDOUT_FILENO, text + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

// _exit runs no atexit handlers and flushes no stdio buffers.
void ExitNow(int status) { _exit(status); }

}  // namespace recase
