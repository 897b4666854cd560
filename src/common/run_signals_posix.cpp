#include "common/run_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "common/constants.h"

namespace recase {
namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// What the handler may read: paths written while the signals are held.
volatile sig_atomic_t Watching[kWatchedTemporaries] = {};
char WatchedPaths[kWatchedTemporaries][kHostPathCapacity];
sigset_t SavedMask;

void OnEndSignal(int signal_number) {
  // Only calls that are safe in a handler: unlink, sigaction and raise.
  for (std::size_t i = 0; i < kWatchedTemporaries; ++i)
    if (Watching[i]) unlink(WatchedPaths[i]);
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
  if (path.size() >= kHostPathCapacity) return false;
  for (std::size_t i = 0; i < kWatchedTemporaries; ++i) {
    if (Watching[i]) continue;
    std::memcpy(WatchedPaths[i], path.c_str(), path.size() + 1);
    Watching[i] = 1;
    return true;
  }
  return false;
}

void ForgetTemporary(const std::string& path) {
  for (std::size_t i = 0; i < kWatchedTemporaries; ++i)
    if (Watching[i] && path == WatchedPaths[i]) {
      Watching[i] = 0;
      return;
    }
}

void EndByBrokenPipe() {
  signal(SIGPIPE, SIG_DFL);
  const sigset_t set = EndSignalSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGPIPE);
  _exit(kStatusBrokenPipe);
}

}  // namespace recase
