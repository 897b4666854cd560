#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/look_before_sleep_posix.h"
#include "platform/native_files.h"
#include "platform/quiet_thread_posix.h"
#include "platform/queued_output.h"

namespace recase {
namespace {

// The writer needs little: it calls write and nothing that allocates.
constexpr std::size_t kWriterStack = std::size_t{1} << 16;

// Writes all of bytes to fd; 0, or the errno of the write that failed. It
// takes no memory, so that the writer has nothing to fail but the write.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

struct QueuedOutput::Queue {
  std::mutex Lock;
  std::condition_variable Work;  // bytes wait, or the queue ends
  std::condition_variable Done;  // the writer took or wrote bytes
  std::string Waiting;           // the run's bytes not yet taken
  std::string Writing;           // the writer's, without the lock
  bool Busy = false;
  bool Ending = false;
  bool Sleeping = false;  // the writer waits on Work: a write must wake it
  // Bytes queued, counted, for the writer's look before it sleeps.
  std::atomic<std::uint32_t> Queued{0};
  int ErrorNumber = 0;  // of the write that failed, after which nothing is written
  pthread_t Writer{};
  bool Tried = false;
  bool Started = false;  // else the run writes itself

  static void* Run(void* self) {
    static_cast<Queue*>(self)->WriteWhatWaits();
    return nullptr;
  }

  void WriteWhatWaits() {
    std::unique_lock<std::mutex> held(Lock);
    for (;;) {
      if (Waiting.empty() && !Ending) LookForWork(held);
      Sleeping = true;
      Work.wait(held, [this] { return !Waiting.empty() || Ending; });
      Sleeping = false;
      if (Waiting.empty()) return;
      Writing.swap(Waiting);
      Busy = true;
      held.unlock();
      const int failure = ErrorNumber != 0 ? 0 : WriteAll(kStandardOutputFd, Writing);
      held.lock();
      if (failure != 0) ErrorNumber = failure;
      Writing.clear();
      Busy = false;
      Done.notify_all();
    }
  }

  // Looks for bytes to come, without the lock, before sleeping.
  void LookForWork(std::unique_lock<std::mutex>& held) {
    const std::uint32_t seen = Queued.load(std::memory_order_relaxed);
    held.unlock();
    LookBeforeSleep([&] { return Queued.load(std::memory_order_relaxed) != seen; });
    held.lock();
  }

  // The failure, told to the run: a reader gone ends it as SIGPIPE would
  // have, unless SIGPIPE is ignored.
  bool Failure(std::string& error) const {
    if (ErrorNumber == EPIPE) raise(SIGPIPE);
    error = std::strerror(ErrorNumber);
    return false;
  }
};

QueuedOutput::QueuedOutput() : queue_(std::make_unique<Queue>()) {}

QueuedOutput::~QueuedOutput() {
  if (!queue_->Started) return;
  {
    std::lock_guard<std::mutex> held(queue_->Lock);
    queue_->Ending = true;
  }
  queue_->Work.notify_one();
  pthread_join(queue_->Writer, nullptr);
}

bool QueuedOutput::Write(std::string_view bytes, std::string& error) {
  Queue& q = *queue_;
  if (!q.Tried) {
    q.Tried = true;
    q.Started = StartQuietThread(&Queue::Run, &q, kWriterStack, q.Writer);
  }
  // Where no thread can be had, the bytes are written here.
  if (!q.Started) return WriteAllTo(kStandardOutputFd, bytes, error);
  {
    std::unique_lock<std::mutex> held(q.Lock);
    if (!q.Waiting.empty() && q.Waiting.size() + bytes.size() > kQueuedOutputBytes)
      q.Done.wait(held, [&q] { return q.Waiting.empty() || q.ErrorNumber != 0; });
    if (q.ErrorNumber != 0) return q.Failure(error);
    q.Waiting.append(bytes);
    q.Queued.fetch_add(1, std::memory_order_relaxed);
    if (!q.Sleeping) return true;
  }
  q.Work.notify_one();
  return true;
}

bool QueuedOutput::Drain(std::string& error) {
  Queue& q = *queue_;
  if (!q.Started) return true;
  std::unique_lock<std::mutex> held(q.Lock);
  q.Done.wait(held, [&q] { return (q.Waiting.empty() && !q.Busy) || q.ErrorNumber != 0; });
  return q.ErrorNumber != 0 ? q.Failure(error) : true;
}

}  // namespace recase
