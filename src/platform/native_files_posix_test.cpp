#include "platform/native_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace recase {
namespace {

// The time zone of TZ, for the test that sets it, and the one before it after.
class ZoneOf {
 public:
  explicit ZoneOf(const char* zone) {
    const char* before = std::getenv("TZ");
    had_ = before != nullptr;
    if (had_) before_ = before;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneOf() {
    if (had_) setenv("TZ", before_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  ZoneOf(const ZoneOf&) = delete;
  ZoneOf& operator=(const ZoneOf&) = delete;

 private:
  bool had_ = false;
  std::string before_;
};

// The clock of the zone that TZ names, its offset east of UTC positive.
TEST(NativeFiles, LocalTimeIsTheZonesClock) {
  constexpr std::int64_t kNewYear2000 = 946684800;  // 2000-01-01 00:00:00 UTC
  const struct {
    const char* Zone;
    LocalTime Local;
  } cases[] = {
      {"UTC0", {2000, 1, 1, 0, 0, 0, 0}},
      {"IST-5:30", {2000, 1, 1, 5, 30, 0, 19800}},
      {"NST3:30", {1999, 12, 31, 20, 30, 0, -12600}},
  };
  for (const auto& c : cases) {
    const ZoneOf zone(c.Zone);
    LocalTime local;
    ASSERT_TRUE(LocalTimeOf({kNewYear2000, 5}, local)) << c.Zone;
    EXPECT_EQ(local.Year, c.Local.Year) << c.Zone;
    EXPECT_EQ(local.Month, c.Local.Month) << c.Zone;
    EXPECT_EQ(local.Day, c.Local.Day) << c.Zone;
    EXPECT_EQ(local.Hour, c.Local.Hour) << c.Zone;
    EXPECT_EQ(local.Minute, c.Local.Minute) << c.Zone;
    EXPECT_EQ(local.Second, c.Local.Second) << c.Zone;
    EXPECT_EQ(local.OffsetSeconds, c.Local.OffsetSeconds) << c.Zone;
  }
}

}  // namespace
}  // namespace recase
