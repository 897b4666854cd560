// The program's error numbers (DOS's) for the host's error codes: errno
// values on POSIX, GetLastError() codes on Windows. Both hosts map into the
// one table of numbers that doc/compatibility.md lists.
#pragma once

#include <cstddef>

namespace recase {

int ErrorNumberFor(int host_error);

// The platform's part: error_numbers_posix.cpp or error_numbers_win32.cpp.
struct ErrorMapping {
  int HostError;
  int Number;
};
struct ErrorTable {
  const ErrorMapping* Rows;
  std::size_t Count;
};
ErrorTable HostErrorTable();

}  // namespace recase
