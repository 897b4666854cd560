#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/process_end.h"
#include "support/descriptors.h"

namespace recase {
namespace {

TEST(ConsoleDeathTest, FailedScreenWriteEndsTheRun) {
  EXPECT_EXIT(
      {
        int fds[2];
        if (!recase_test::OpenPipe(fds)) std::exit(99);
        recase_test::CloseFd(fds[0]);
        ConsoleUseDescriptor(fds[1], 80);
        ConsoleWrite("lost");
        EndRun(0);
      },
      testing::ExitedWithCode(160), "");
}

}  // namespace
}  // namespace recase
