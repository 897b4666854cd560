// Standard output written by a thread of its own, so that the run goes on
// converting while the system takes what it was given: the bytes come out
// in order, and a failed write is told by the call after it. On Windows
// the bytes are written at once.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace recase {

// What may wait to be written beside the bytes being written; a larger
// piece waits alone.
inline constexpr std::size_t kQueuedOutputBytes = std::size_t{1} << 18;

class QueuedOutput {
 public:
  QueuedOutput();
  // Writes what waits, then ends the thread.
  ~QueuedOutput();
  QueuedOutput(const QueuedOutput&) = delete;
  QueuedOutput& operator=(const QueuedOutput&) = delete;

  // Queues a copy of bytes; false with the reason once a write has failed.
  // A reader that has gone ends the run by SIGPIPE, as a write of the
  // program's own would.
  bool Write(std::string_view bytes, std::string& error);
  // Waits until everything queued is written; false with the reason where
  // a write failed. Cheap when nothing waits.
  bool Drain(std::string& error);

 private:
  struct Queue;
  std::unique_ptr<Queue> queue_;
};

}  // namespace recase
