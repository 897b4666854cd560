/*
 * Writes the last report and ends the process through Win32 calls.
 */
#include "platform/process_end.h"

#include <windows.h>

namespace recase {

void WriteReport(const char* text, std::size_t size) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  // A process without a console or redirection can have no standard output, and the report is then
  // dropped.
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  std::size_t done = 0;
  while (done < size) {
    DWORD n = 0;
    if (!WriteFile(out, text + done, static_cast<DWORD>(size - done), &n, nullptr) || n == 0) break;
    done += n;
  }
}

void ExitNow(int status) { ExitProcess(static_cast<UINT>(status)); }

}  // namespace recase
