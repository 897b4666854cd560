#include "common/run_signals.h"

#include <windows.h>

#include "common/constants.h"
#include "common/wide_text.h"

namespace recase {
namespace {

// The console's events come in a thread of their own: the record of the
// temporary file is shared under this lock.
SRWLOCK Lock = SRWLOCK_INIT;
bool Watching = false;
std::wstring WatchedPath;

// The temporary file is open for writing (it is made to allow deletion
// meanwhile): deleting it here removes it once the process has ended.
// FALSE passes the event on to the system's handler, which ends the
// process as it would have.
BOOL WINAPI OnControlEvent(DWORD) {
  AcquireSRWLockExclusive(&Lock);
  if (Watching) DeleteFileW(WatchedPath.c_str());
  ReleaseSRWLockExclusive(&Lock);
  return FALSE;
}

}  // namespace

void InstallRunSignalHandlers() {
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

void HoldRunSignals() { AcquireSRWLockExclusive(&Lock); }

void ReleaseRunSignals() { ReleaseSRWLockExclusive(&Lock); }

bool WatchTemporary(const std::string& path) {
  WatchedPath = Wide(path);
  Watching = true;
  return true;
}

void ForgetTemporary() { Watching = false; }

void EndByBrokenPipe() { ExitProcess(kStatusBrokenPipe); }

}  // namespace recase
