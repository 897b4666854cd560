#include "platform/interrupt.h"

#include <signal.h>

namespace recase {
namespace {
void OnInterrupt(int) { NoteInterrupt(); }
}  // namespace

void InstallInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace recase
