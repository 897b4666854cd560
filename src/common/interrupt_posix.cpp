#include "common/interrupt.h"

#include <signal.h>

namespace recase {
namespace {
void OnInterrupt(int) { NoteInterrupt(); }
}  // namespace

void IgnoreWriteSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void InstallInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  IgnoreWriteSignals();
}

}  // namespace recase
