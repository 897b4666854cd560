#include "platform/console.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/interrupt.h"
#include "platform/process_end.h"

namespace recase {
namespace {

TEST(ConsoleDeathTest, FailedScreenWriteEndsTheRun) {
  EXPECT_EXIT(
      {
        int fds[2];
        if (pipe(fds) != 0) std::exit(99);
        close(fds[0]);
        signal(SIGPIPE, SIG_IGN);
        ConsoleUseDescriptor(fds[1], 80);
        ConsoleWrite("lost");
        EndRun(0);
      },
      testing::ExitedWithCode(160), "");
}

TEST(ConsoleDeathTest, CtrlCEndsTheRunAtTheNextOutput) {
  EXPECT_EXIT(
      {
        InstallInterruptHandlers();
        raise(SIGINT);
        ConsoleWrite("line");
        std::exit(0);
      },
      testing::ExitedWithCode(255), "^line\\^C\r\n$");
}

}  // namespace
}  // namespace recase
