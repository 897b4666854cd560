// A thread that waits for another looks for a while before it sleeps:
// waking a thread that sleeps costs the waker some 10 us on a virtual
// machine, more than the wait for work that comes every few tens.
#pragma once

#include <chrono>

namespace recase {

// How long a waiting thread looks: a little longer than the work it waits
// for takes to come in a steady run.
inline constexpr auto kLookBeforeSleep = std::chrono::microseconds(250);

// Looks at came() until it holds or kLookBeforeSleep has passed; whether
// it held.
template <class Came>
bool LookBeforeSleep(const Came& came) {
  const auto until = std::chrono::steady_clock::now() + kLookBeforeSleep;
  for (unsigned i = 0;; ++i) {
    if (came()) return true;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    if (i % 64 == 63 && std::chrono::steady_clock::now() > until) return false;
  }
}

}  // namespace recase
