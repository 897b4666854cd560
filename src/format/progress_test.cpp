#include "format/progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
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

}  // namespace
}  // namespace recase
