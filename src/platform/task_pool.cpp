#include "platform/task_pool.h"

#include <system_error>
#include <utility>

namespace recase {

TaskPool::TaskPool(std::size_t threads) {
  if (threads < 2) return;
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    // A thread the system will not start (a limit of processes or of
    // memory) leaves the work to those that did start.
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

TaskPool::~TaskPool() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    ending_ = true;
  }
  queued_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

bool TaskPool::TakeWake() {
  if (tasks_.empty() || sleeping_ == 0 || waking_) return false;
  waking_ = true;
  return true;
}

void TaskPool::Give(std::function<void()> task) {
  if (threads_.empty()) {
    task();
    return;
  }
  bool wake = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    tasks_.push_back(std::move(task));
    NoteHunger();
    wake = TakeWake();
  }
  if (wake) queued_.notify_one();
}

void TaskPool::Wait() {
  std::unique_lock<std::mutex> hold(lock_);
  while (!tasks_.empty() || running_ != 0) {
    waited_ = true;
    idle_.wait(hold);
  }
}

void TaskPool::Work() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    while (!ending_ && tasks_.empty()) {
      ++sleeping_;
      NoteHunger();
      queued_.wait(hold);
      --sleeping_;
      NoteHunger();
      // The woken thread, or one that woke by itself, has looked: another may be woken.
      waking_ = false;
    }
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    NoteHunger();
    ++running_;
    const bool wake = TakeWake();
    hold.unlock();
    if (wake) queued_.notify_one();
    task();
    // The task's captures go before the pool is told it is done.
    task = nullptr;
    hold.lock();
    --running_;
    if (waited_ && tasks_.empty() && running_ == 0) {
      waited_ = false;
      idle_.notify_all();
    }
  }
}

}  // namespace recase
