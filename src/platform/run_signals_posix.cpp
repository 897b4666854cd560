#include "platform/run_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <iterator>

#include "base/constants.h"

namespace recase {
namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// What the handler may read: paths written while the signals are held, by
// the run's thread alone. Other threads may forget theirs meanwhile.
std::atomic<sig_atomic_t> Watching[kWatchedTemporaries] = {};
char WatchedPaths[kWatchedTemporaries][kHostPathCapacity];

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

unsigned HoldRunSignals() {
  const sigset_t set = EndSignalSet();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &set, &before);
  unsigned held = 0;
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
    if (sigismember(&before, kEndSignals[i]) == 1) held |= 1u << i;
  return held;
}

void ReleaseRunSignals(unsigned held_before) {
  sigset_t set;
  sigemptyset(&set);
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
    if ((held_before & 1u << i) == 0) sigaddset(&set, kEndSignals[i]);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

int WatchTemporary(const std::string& path) {
  if (path.size() >= kHostPathCapacity) return -1;
  for (std::size_t i = 0; i < kWatchedTemporaries; ++i) {
    if (Watching[i]) continue;
    std::memcpy(WatchedPaths[i], path.c_str(), path.size() + 1);
    Watching[i] = 1;
    return static_cast<int>(i);
  }
  return -1;
}

void ForgetTemporary(int record) {
  if (record >= 0) Watching[record] = 0;
}

void EndByBrokenPipe() {
  signal(SIGPIPE, SIG_DFL);
  const sigset_t set = EndSignalSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGPIPE);
  _exit(kStatusBrokenPipe);
}

}  // namespace recase
