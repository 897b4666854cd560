#include "platform/interrupt.h"

#include <windows.h>

namespace recase {
namespace {
// Ctrl-C and Ctrl-Break are taken; closing the console or logging off end
// the process as they always do.
BOOL WINAPI OnControlEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  NoteInterrupt();
  return TRUE;
}
}  // namespace

void InstallInterruptHandlers() { SetConsoleCtrlHandler(OnControlEvent, TRUE); }

}  // namespace recase
