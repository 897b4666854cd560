#include "driver/run_end.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/console.h"

namespace recase {

void EndRun(int status) {
  if (int error = ConsoleFlushAll()) FailRun(error, FailPoint::ConsoleWrite);
  _exit(status & 0xFF);
}

std::string RuntimeErrorReport(int error, FailPoint where) {
  auto location = static_cast<std::uint32_t>(where);
  char text[64];
  int n = std::snprintf(text, sizeof text, "%s%03d%s%04X:%04X.\r\n", kRuntimeError,
                        error % 1000, kRuntimeErrorAt, location >> 16, location & 0xFFFF);
  return std::string(text, n);
}

void FailRun(int error, FailPoint where) {
  ConsoleFlushAll();
  std::string report = RuntimeErrorReport(error, where);
  std::size_t done = 0;
  while (done < report.size()) {
    ssize_t n = write(STDOUT_FILENO, report.data() + done, report.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  _exit(error & 0xFF);
}

}  // namespace recase
