// A plain pool of threads that runs tasks in the order they were given.
// The threads the system refuses are done without: with none at all, each
// task runs at once on the thread that gives it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace recase {

class TaskPool {
 public:
  // Starts up to threads threads (none for 0 or 1: the tasks then run on
  // the caller, one after another).
  explicit TaskPool(std::size_t threads);
  // Runs what was given, then ends the threads.
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // The threads that could be started.
  std::size_t Threads() const { return threads_.size(); }
  // Queues task, which the first free thread takes; with no thread, runs it now.
  void Give(std::function<void()> task);
  // Until every task given has run.
  void Wait();
  // Whether a thread waits with no task queued for it: a giver that
  // gathers many items in one task gives what it has now.
  bool Hungry() const { return hungry_.load(std::memory_order_relaxed); }

 private:
  void Work();
  // Whether a sleeping thread is to be woken for the tasks queued; called
  // with lock_ held. One thread wakes at a time, and it wakes the next
  // while tasks are left, so that the giver pays for one wake, not one a
  // task.
  bool TakeWake();
  // Sets hungry_; called with lock_ held.
  void NoteHunger() { hungry_.store(sleeping_ > tasks_.size(), std::memory_order_relaxed); }

  std::mutex lock_;
  std::condition_variable queued_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  std::size_t running_ = 0;
  std::size_t sleeping_ = 0;  // threads waiting for a task
  bool waking_ = false;       // one of them is woken and has not looked yet
  bool waited_ = false;       // Wait waits for the end of the tasks
  bool ending_ = false;
  std::atomic<bool> hungry_ = false;
  std::vector<std::thread> threads_;
};

// The processors the process may run on (at least 1).
std::size_t UsableProcessors();
// How many files the process may hold open at once.
std::size_t OpenFileLimit();
// Keeps the memory that the threads free for their next tasks rather than
// give it back to the system and take it again for each file: each give
// and take costs every thread of the process a flush of its address cache.
void KeepFreedMemory();

}  // namespace recase
