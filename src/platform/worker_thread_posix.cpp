#include "platform/worker_thread.h"

#include <sched.h>
#include <unistd.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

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

}  // namespace

struct WorkerThread::Thread {
  std::mutex Lock;
  std::condition_variable Given;  // a task is given, or the thread is to end
  std::condition_variable Done;
  void (*Task)(void*) = nullptr;
  void* Context = nullptr;
  std::exception_ptr Failure;  // of the task given last
  bool Ending = false;
  pthread_t Handle{};
  bool Started = false;
  bool Tried = false;

  static void* Run(void* self) {
    static_cast<Thread*>(self)->RunTasks();
    return nullptr;
  }

  void RunTasks() {
    std::unique_lock<std::mutex> held(Lock);
    for (;;) {
      Given.wait(held, [this] { return Task != nullptr || Ending; });
      if (Task == nullptr) return;
      held.unlock();
      // A failure, such as memory that cannot be had, is the caller's.
      std::exception_ptr failure;
      try {
        Task(Context);
      } catch (...) {
        failure = std::current_exception();
      }
      held.lock();
      Failure = failure;
      Task = nullptr;
      Done.notify_one();
    }
  }

  // On one processor a second thread would only take turns with the first.
  void Begin() {
    Tried = true;
    Started = ProcessorsToRunOn() > 1 && StartQuietThread(&Thread::Run, this, kWorkerStack, Handle);
  }
};

WorkerThread::WorkerThread() : thread_(std::make_unique<Thread>()) {}

WorkerThread::~WorkerThread() {
  if (!thread_->Started) return;
  {
    std::unique_lock<std::mutex> held(thread_->Lock);
    thread_->Done.wait(held, [this] { return thread_->Task == nullptr; });
  }
  {
    std::lock_guard<std::mutex> held(thread_->Lock);
    thread_->Ending = true;
  }
  thread_->Given.notify_one();
  pthread_join(thread_->Handle, nullptr);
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
  {
    std::lock_guard<std::mutex> held(t.Lock);
    t.Task = task;
    t.Context = context;
  }
  t.Given.notify_one();
}

void WorkerThread::Wait() {
  Thread& t = *thread_;
  if (!t.Started) return;
  std::unique_lock<std::mutex> held(t.Lock);
  t.Done.wait(held, [&t] { return t.Task == nullptr; });
  if (t.Failure) std::rethrow_exception(std::exchange(t.Failure, nullptr));
}

}  // namespace recase
