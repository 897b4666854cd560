#include "platform/worker_thread.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace recase {
namespace {

// Each task is done, and done before Wait returns, however quickly they
// follow one another; where the thread runs beside, beside the caller.
TEST(WorkerThread, EveryTaskIsDoneByTheTimeWaitReturns) {
  WorkerThread worker;
  std::vector<int> done(1000, 0);
  for (std::size_t i = 0; i < done.size(); ++i) {
    auto task = [&done, i] { done[i] = static_cast<int>(i) + 1; };
    worker.Start(task);
    worker.Wait();
    ASSERT_EQ(done[i], static_cast<int>(i) + 1) << i;
  }
}

// A task that cannot have its memory throws where the run waits for it, as
// it would have thrown in the run's own thread, and the worker takes the
// next task.
TEST(WorkerThread, WhatATaskThrowsIsThrownByWait) {
  WorkerThread worker;
  auto failing = [] { throw std::bad_alloc(); };
  EXPECT_THROW(
      {
        worker.Start(failing);
        worker.Wait();
      },
      std::bad_alloc);
  int done = 0;
  auto next = [&done] { done = 1; };
  worker.Start(next);
  worker.Wait();
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace recase
