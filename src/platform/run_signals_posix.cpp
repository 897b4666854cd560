#include "platform/run_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "base/constants.h"

namespace recase {
namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// What the handler may read: a path written while the signals are held.
volatile sig_atomic_t Watching = 0;
char WatchedPath[kHostPathCapacity];
sigset_t SavedMask;

void OnEndSignal(int signal_number) {
  // Only calls that are safe in a handler: unlink, sigaction and raise.
  if (Watching) unlink(WatchedPath);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal_number, &fallback, nullptr);
  // Blocked while the handler runs; it ends the process when the handler returns.
  raise(signal_number);
}

sigset_t EndSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

void InstallRunSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  action.sa_mask = EndSignalSet();
  for (int s : kEndSignals) {
    struct sigaction before {};
    if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(s, &action, nullptr);
  }
  signal(SIGXFSZ, SIG_IGN);
}

void HoldRunSignals() {
  const sigset_t set = EndSignalSet();
  sigprocmask(SIG_BLOCK, &set, &SavedMask);
}

void ReleaseRunSignals() { sigprocmask(SIG_SETMASK, &SavedMask, nullptr); }

bool WatchTemporary(const std::string& path) {
  if (path.size() >= sizeof WatchedPath) return false;
  std::memcpy(WatchedPath, path.c_str(), path.size() + 1);
  Watching = 1;
  return true;
}

void ForgetTemporary() { Watching = 0; }

void EndByBrokenPipe() {
  signal(SIGPIPE, SIG_DFL);
  const sigset_t set = EndSignalSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGPIPE);
  _exit(kStatusBrokenPipe);
}

}  // namespace recase
