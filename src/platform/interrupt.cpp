#include "platform/interrupt.h"

#include <atomic>

namespace recase {
namespace {
// Lock-free, so that a signal handler and another thread may both set it.
std::atomic<bool> Pending{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void NoteInterrupt() { Pending.store(true); }

bool TakeInterrupt() {
  if (!Pending.load(std::memory_order_relaxed)) return false;
  return Pending.exchange(false);
}

}  // namespace recase
