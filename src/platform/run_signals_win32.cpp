#include "platform/run_signals.h"

#include <windows.h>

#include <string>
#include <vector>

#include "base/constants.h"
#include "platform/wide_text.h"

namespace recase {
namespace {

// The console's events come in a thread of their own: the record of the
// temporary file is shared under this lock.
SRWLOCK Lock = SRWLOCK_INIT;
std::vector<std::wstring> Watched;

// The temporary file is open for writing (it is made to allow deletion
// meanwhile): deleting it here removes it once the process has ended.
// Ctrl-C and Ctrl-Break then end the process with the status that the
// system's own handler gives them (wine's gives 0); for the others FALSE
// leaves the end to the system.
BOOL WINAPI OnControlEvent(DWORD event) {
  AcquireSRWLockExclusive(&Lock);
  for (const std::wstring& path : Watched) DeleteFileW(path.c_str());
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(STATUS_CONTROL_C_EXIT);
  ReleaseSRWLockExclusive(&Lock);
  return FALSE;
}

}  // namespace

void InstallRunSignalHandlers() {
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

unsigned HoldRunSignals() {
  AcquireSRWLockExclusive(&Lock);
  return 0;
}

void ReleaseRunSignals(unsigned) { ReleaseSRWLockExclusive(&Lock); }

bool WatchTemporary(const std::string& path) {
  if (Watched.size() >= kWatchedTemporaries) return false;
  Watched.push_back(Wide(path));
  return true;
}

void ForgetTemporary(const std::string& path) {
  const std::wstring wide = Wide(path);
  for (std::size_t i = 0; i < Watched.size(); ++i)
    if (Watched[i] == wide) {
      Watched.erase(Watched.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void EndByBrokenPipe() { ExitProcess(kStatusBrokenPipe); }

}  // namespace recase
