#include "format/progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/console.h"
#include "format/line_state.h"

namespace recase {
namespace {

const std::string kBack(6, '\b');

TEST(ShowLineNumber, RightAlignedInSixThenBackToTheFieldStart) {
  const struct {
    std::uint16_t Number;
    std::string Shown;
  } cases[] = {
      {1, "     1"}, {10, "    10"}, {12345, " 12345"}, {65535, " 65535"}, {0, "     0"},
  };
  for (const auto& c : cases) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ConsoleUseDescriptor(fds[1], 80);
    LineNumber = c.Number;
    ShowLineNumber();
    EXPECT_EQ(ConsoleColumn(), 1u) << c.Number;
    ASSERT_EQ(ConsoleFlushAll(), 0);
    char bytes[64];
    const ssize_t n = read(fds[0], bytes, sizeof bytes);
    EXPECT_EQ(std::string(bytes, n > 0 ? static_cast<std::size_t>(n) : 0), c.Shown + kBack);
    ConsoleUseDescriptor(STDERR_FILENO, 80);
    close(fds[0]);
    close(fds[1]);
  }
}

TEST(ShowLineNumber, NumbersInARowMatchEachFormattedAlone) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ConsoleUseDescriptor(fds[1], 80);
  std::string expected;
  auto show = [&](unsigned number) {
    LineNumber = static_cast<std::uint16_t>(number);
    ShowLineNumber();
    char field[16];
    std::snprintf(field, sizeof field, "%6u", number & 0xFFFF);
    expected += field + kBack;
  };
  // Every carry up to four digits, a jump back, and the wrap after 65535.
  for (unsigned n = 1; n <= 1001; ++n) show(n);
  for (unsigned n : {7u, 8u, 9999u, 10000u, 10001u, 65534u, 65535u, 65536u, 65537u}) show(n);
  ASSERT_EQ(ConsoleFlushAll(), 0);
  ConsoleUseDescriptor(STDERR_FILENO, 80);
  close(fds[1]);
  std::string shown;
  char bytes[4096];
  for (ssize_t n; (n = read(fds[0], bytes, sizeof bytes)) > 0;) shown.append(bytes, n);
  close(fds[0]);
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace recase
