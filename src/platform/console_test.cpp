#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/descriptors.h"

namespace recase {
namespace {

// Points the console at a pipe and reads back what reached it.
struct ScreenPipe {
  int Fds[2];
  explicit ScreenPipe(unsigned width) {
    EXPECT_TRUE(recase_test::OpenPipe(Fds));
    ConsoleUseDescriptor(Fds[1], width);
  }
  ~ScreenPipe() {
    ConsoleUseScreen();
    recase_test::CloseFd(Fds[0]);
    recase_test::CloseFd(Fds[1]);
  }
  std::string Take() {
    EXPECT_EQ(ConsoleFlushAll(), 0);
    return recase_test::ReadSome(Fds[0]);
  }
};

TEST(Console, TracksTheCursor) {
  ScreenPipe screen(10);
  ConsoleWrite("abc");
  EXPECT_EQ(ConsoleColumn(), 4u);
  ConsoleWrite("\b\b\b\b");  // the last backspace meets column 1
  EXPECT_EQ(ConsoleColumn(), 1u);
  ConsoleWrite("0123456789x");  // wraps past the tenth column
  EXPECT_EQ(ConsoleColumn(), 2u);
  EXPECT_EQ(ConsoleRow(), 2u);
  ConsoleLineEnd();
  EXPECT_EQ(ConsoleColumn(), 1u);
  EXPECT_EQ(ConsoleRow(), 3u);
  ConsoleWriteNumber(65535);
  EXPECT_EQ(screen.Take(), "abc\b\b\b\b0123456789x\r\n65535");
  for (int i = 0; i < 40; ++i) ConsoleLineEnd();
  EXPECT_EQ(ConsoleRow(), 25u);  // the screen scrolls below its last row
}

// A text written whole moves the cursor as its bytes written one at a time
// would: from every column, near both edges, with and without backspaces.
TEST(Console, TextsMoveTheCursorLikeTheirBytesOneByOne) {
  const std::string texts[] = {"     1\b\b\b\b\b\b", " 65535\b\b\b\b\b\b", "abcdefghijklmnop",
                               "\b\b\b\b\b\b\b\b\b\bxy", "a\bb\bc\bd\be\bf\bg\bh\b"};
  constexpr unsigned kWidth = 40;
  for (const std::string& text : texts) {
    for (unsigned start = 1; start <= kWidth; ++start) {
      ScreenPipe whole(kWidth);
      ConsoleMoveTo(start, 1);
      ConsoleWrite(text);
      const unsigned column = ConsoleColumn(), row = ConsoleRow();
      whole.Take();
      ScreenPipe bytes(kWidth);
      ConsoleMoveTo(start, 1);
      for (char c : text) ConsoleWriteChar(static_cast<unsigned char>(c));
      EXPECT_EQ(column, ConsoleColumn()) << "from column " << start;
      EXPECT_EQ(row, ConsoleRow()) << "from column " << start;
      bytes.Take();
    }
  }
}

// The progress number goes by the short way: the same bytes and the same
// cursor as a plain write, from every column up to the right edge.
TEST(Console, WriteAndBackIsAPlainWrite) {
  const std::string texts[] = {"     1\b\b\b\b\b\b", " 65535\b\b\b\b\b\b", "x\b"};
  constexpr unsigned kWidth = 40;
  for (const std::string& text : texts) {
    for (unsigned start = 1; start <= kWidth; ++start) {
      ScreenPipe plain(kWidth);
      ConsoleMoveTo(start, 1);
      ConsoleWrite(text);
      const unsigned column = ConsoleColumn(), row = ConsoleRow();
      const std::string plain_bytes = plain.Take();
      ScreenPipe short_way(kWidth);
      ConsoleMoveTo(start, 1);
      ConsoleWriteAndBack(text);
      EXPECT_EQ(column, ConsoleColumn()) << "from column " << start;
      EXPECT_EQ(row, ConsoleRow()) << "from column " << start;
      EXPECT_EQ(short_way.Take(), plain_bytes) << "from column " << start;
    }
  }
}

TEST(Console, MovingWithinTheRowWritesCarriageReturnAndBlanks) {
  ScreenPipe screen(80);
  ConsoleWrite("xyz");
  ConsoleMoveTo(5, 1);
  EXPECT_EQ(ConsoleColumn(), 5u);
  ConsoleMoveTo(2, 7);   // another row: not reachable
  ConsoleMoveTo(81, 1);  // off the screen
  EXPECT_EQ(ConsoleColumn(), 5u);
  EXPECT_EQ(screen.Take(), "xyz\r    ");
}

}  // namespace
}  // namespace recase
