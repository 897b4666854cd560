// A thread beside the run's own for work that splits in two: the run gives
// it one half, does the other and waits for it. On Windows, and where no
// thread can be had, the half is done at once by the caller.
#pragma once

#include <memory>

namespace recase {

// How many threads, the caller's among them, run at once where each has a
// processor of its own: 1 on Windows, where no worker runs beside.
int ThreadsAtOnce();

class WorkerThread {
 public:
  WorkerThread();
  // Waits for the task under way, then ends the thread.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Whether a task given runs beside the caller, on a thread started at the
  // first ask; where not, Start runs it at once.
  bool RunsBeside();
  // Runs task(context) on the thread, which is started at the first call;
  // the task given before must have been waited for.
  void Start(void (*task)(void*), void* context);
  template <class Task>
  void Start(Task& task) {
    Start([](void* t) { (*static_cast<Task*>(t))(); }, &task);
  }
  // Returns once the task given last is done; what the task threw is
  // thrown here.
  void Wait();

 private:
  struct Thread;
  std::unique_ptr<Thread> thread_;
};

}  // namespace recase
