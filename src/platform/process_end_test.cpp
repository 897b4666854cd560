#include "platform/process_end.h"

#include <gtest/gtest.h>

namespace recase {
namespace {

TEST(RuntimeErrorReport, ThreeDigitsAndAFixedLocation) {
  const struct {
    int Error;
    FailPoint Where;
    const char* Expected;
  } cases[] = {
      {5, FailPoint::SourceOpen, "Runtime error 005 at 0005:0083.\r\n"},
      {2, FailPoint::WordListRead, "Runtime error 002 at 0003:0068.\r\n"},
      {203, FailPoint::ParamStorage, "Runtime error 203 at 0001:0021.\r\n"},
      {162, FailPoint::DirectorySearch, "Runtime error 162 at 0005:00C2.\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RuntimeErrorReport(c.Error, c.Where), c.Expected);
}

TEST(RunEndDeathTest, StatusIsTheLowEightBits) {
  EXPECT_EXIT(EndRun(0x1FF), testing::ExitedWithCode(0xFF), "");
  EXPECT_EXIT(FailRun(203, FailPoint::RunBuffers), testing::ExitedWithCode(203), "");
}

}  // namespace
}  // namespace recase
