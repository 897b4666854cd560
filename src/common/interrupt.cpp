#include "common/interrupt.h"

#include <signal.h>

namespace recase {
namespace {
volatile sig_atomic_t Pending = 0;

void OnInterrupt(int) { Pending = 1; }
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

bool TakeInterrupt() {
  if (!Pending) return false;
  Pending = 0;
  return true;
}

}  // namespace recase
