#include "platform/worker_thread.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/look_before_sleep_posix.h"
#include "platform/quiet_thread_posix.h"

namespace recase {
namespace {

// Enough for the conversion of a piece, which keeps its lines on the heap.
constexpr std::size_t kWorkerStack = std::size_t{1} << 20;

// The processors the process may run on, as far as can be told.
int ProcessorsToRunOn() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

// Returns once count differs from old, looking for a while before sleeping.
void AwaitChange(const std::atomic<std::uint32_t>& count, std::uint32_t old) {
  if (LookBeforeSleep([&] { return count.load(std::memory_order_acquire) != old; })) return;
  while (count.load(std::memory_order_acquire) == old) count.wait(old, std::memory_order_acquire);
}

}  // namespace

// Asked once: the streams and the DOS run ask for each large piece.
int ThreadsAtOnce() {
  static const int threads = ProcessorsToRunOn();
  return threads;
}

struct WorkerThread::Thread {
  // Tasks given and tasks done, counted; each is notified when it grows.
  std::atomic<std::uint32_t> Given{0};
  std::atomic<std::uint32_t> Done{0};
  void (*Task)(void*) = nullptr;  // none once the thread is to end
  void* Context = nullptr;
  std::exception_ptr Failure;  // of the task given last
  pthread_t Handle{};
  bool Started = false;
  bool Tried = false;

  static void* Run(void* self) {
    static_cast<Thread*>(self)->RunTasks();
    return nullptr;
  }

  void RunTasks() {
    for (std::uint32_t seen = 0;; ++seen) {
      AwaitChange(Given, seen);
      if (Task == nullptr) return;
      // A failure, such as memory that cannot be had, is the caller's.
      try {
        Task(Context);
      } catch (...) {
        Failure = std::current_exception();
      }
      Done.store(seen + 1, std::memory_order_release);
      Done.notify_one();
    }
  }

  void Give(void (*task)(void*), void* context) {
    Task = task;
    Context = context;
    Given.fetch_add(1, std::memory_order_release);
    Given.notify_one();
  }

  void AwaitDone() { AwaitChange(Done, Given.load(std::memory_order_relaxed) - 1); }

  // On one processor a second thread would only take turns with the first.
  void Begin() {
    Tried = true;
    Started = ThreadsAtOnce() > 1 && StartQuietThread(&Thread::Run, this, kWorkerStack, Handle);
  }
};

WorkerThread::WorkerThread() : thread_(std::make_unique<Thread>()) {}

WorkerThread::~WorkerThread() {
  Thread& t = *thread_;
  if (!t.Started) return;
  t.AwaitDone();
  t.Give(nullptr, nullptr);
  pthread_join(t.Handle, nullptr);
}

bool WorkerThread::RunsBeside() {
  if (!thread_->Tried) thread_->Begin();
  return thread_->Started;
}

void WorkerThread::Start(void (*task)(void*), void* context) {
  Thread& t = *thread_;
  if (!t.Tried) t.Begin();
  if (!t.Started) {
    task(context);
    return;
  }
  t.Give(task, context);
}

void WorkerThread::Wait() {
  Thread& t = *thread_;
  if (!t.Started) return;
  t.AwaitDone();
  if (t.Failure) std::rethrow_exception(std::exchange(t.Failure, nullptr));
}

}  // namespace recase
