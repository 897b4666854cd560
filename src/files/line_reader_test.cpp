#include "files/line_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "files/line_slots.h"
#include "files/open_files.h"
#include "support/descriptors.h"

namespace recase {
namespace {

class LineReaderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { TakeLineSlots(); }
  void TearDown() override {
    recase_test::CloseFd(SourceFile);
    SourceFile = -1;
  }

  // Opens a source of count lines "L1" to "Ln", as the search does.
  void OpenLines(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) bytes += "L" + std::to_string(i) + "\r\n";
    ASSERT_TRUE(recase_test::WriteFile(dir_ / "source", bytes));
    SourceFile = recase_test::OpenFd(dir_ / "source", recase_test::OpenAs::Reading);
    ASSERT_GE(SourceFile, 0);
    StartReading();
  }

  recase_test::TempDir dir_;
};

// Batches of 256: the last line of a batch, the first of the next, a batch
// of one line, and the call after the last that finds the end.
TEST_F(LineReaderTest, LinesComeInOrderAcrossBatchesThenTheEndStays) {
  for (int count : {0, 1, 255, 256, 257, 512, 513}) {
    OpenLines(count);
    Line line;
    LineOverflow rest;
    for (int i = 1; i <= count; ++i) {
      ASSERT_TRUE(ReadNextLine(line, rest)) << i << " of " << count;
      ASSERT_EQ(line.View(), "L" + std::to_string(i)) << count;
      ASSERT_EQ(rest.Length, 0u);
    }
    line = Line("kept");
    rest.Length = 7;
    EXPECT_FALSE(ReadNextLine(line, rest)) << count;
    EXPECT_FALSE(ReadNextLine(line, rest)) << count;
    EXPECT_EQ(line.View(), "kept");
    EXPECT_EQ(rest.Length, 7u);
    TearDown();
  }
}

TEST_F(LineReaderTest, TheRestOfALongLineIsWhereItStandsInTheSource) {
  const std::string long_line = std::string(255, 'a') + std::string(45, 'b');
  ASSERT_TRUE(recase_test::WriteFile(dir_ / "source", "X\r\n" + long_line + "\r\nY"));
  SourceFile = recase_test::OpenFd(dir_ / "source", recase_test::OpenAs::Reading);
  StartReading();
  Line line;
  LineOverflow rest;
  ASSERT_TRUE(ReadNextLine(line, rest));
  EXPECT_EQ(rest.Length, 0u);
  ASSERT_TRUE(ReadNextLine(line, rest));
  EXPECT_EQ(line.View(), long_line.substr(0, 255));
  EXPECT_EQ(rest.Offset, 3u + 255u);
  EXPECT_EQ(rest.Length, 45u);
  ASSERT_TRUE(ReadNextLine(line, rest));
  EXPECT_EQ(line.View(), "Y");
  EXPECT_EQ(rest.Length, 0u);
}

TEST_F(LineReaderTest, AFailedRefillEndsTheRunWithItsNumber) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows opens no directory for reading, the failure this test needs";
#endif
  SourceFile = recase_test::OpenFd(dir_.Path(), recase_test::OpenAs::Reading);  // a directory
  ASSERT_GE(SourceFile, 0);
  StartReading();
  Line line;
  LineOverflow rest;
  EXPECT_EXIT(ReadNextLine(line, rest), testing::ExitedWithCode(5), "^$");
}

}  // namespace
}  // namespace recase
