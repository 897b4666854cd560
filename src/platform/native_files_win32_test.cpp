#include "platform/native_files.h"

#include <gtest/gtest.h>

namespace recase {
namespace {

// Windows keeps file times in UTC, and the diff says so.
TEST(NativeFiles, LocalTimeIsUtc) {
  constexpr std::int64_t kNewYear2000 = 946684800;  // 2000-01-01 00:00:00 UTC
  LocalTime local;
  ASSERT_TRUE(LocalTimeOf({kNewYear2000 - 1, 5}, local));
  EXPECT_EQ(local.Year, 1999);
  EXPECT_EQ(local.Month, 12);
  EXPECT_EQ(local.Day, 31);
  EXPECT_EQ(local.Hour, 23);
  EXPECT_EQ(local.Minute, 59);
  EXPECT_EQ(local.Second, 59);
  EXPECT_EQ(local.OffsetSeconds, 0);
}

}  // namespace
}  // namespace recase
