#include "files/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/line_slots.h"
#include "files/open_files.h"

namespace recase {
namespace {

class LineReaderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { TakeLineSlots(); }
  void TearDown() override {
    if (SourceFile >= 0) close(SourceFile);
    SourceFile = -1;
  }

  // Opens a source of count lines "L1" to "Ln", as the search does.
  void OpenLines(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) bytes += "L" + std::to_string(i) + "\r\n";
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    SourceFile = dup(fileno(file));
    std::fclose(file);
    ASSERT_EQ(lseek(SourceFile, 0, SEEK_SET), 0);
    StartReading();
  }
};

TEST_F(LineReaderTest, ARefillReadsUpTo256Lines) {
  OpenLines(257);
  Line line;
  ASSERT_TRUE(ReadNextLine(line));
  EXPECT_EQ(line.View(), "L1");
  EXPECT_EQ(InputCount, 256);
  EXPECT_EQ(InputIndex, 1);
  for (int i = 2; i <= 256; ++i) ASSERT_TRUE(ReadNextLine(line));
  EXPECT_EQ(line.View(), "L256");
  EXPECT_EQ(InputIndex, 256);
  ASSERT_TRUE(ReadNextLine(line));  // the 257th line comes from a second refill
  EXPECT_EQ(line.View(), "L257");
  EXPECT_EQ(InputCount, 1);
  EXPECT_EQ(InputIndex, 1);
  line = Line("kept");
  EXPECT_FALSE(ReadNextLine(line));
  EXPECT_FALSE(ReadNextLine(line));
  EXPECT_EQ(line.View(), "kept");
}

TEST_F(LineReaderTest, ExactlyOneBatchEndsOnTheNextCall) {
  OpenLines(256);
  Line line;
  for (int i = 1; i <= 256; ++i) ASSERT_TRUE(ReadNextLine(line));
  EXPECT_EQ(InputCount, 256);
  EXPECT_FALSE(ReadNextLine(line));
  EXPECT_EQ(line.View(), "L256");
  EXPECT_EQ(InputCount, 0);
}

TEST_F(LineReaderTest, AFailedRefillEndsTheRunWithItsNumber) {
  SourceFile = open(testing::TempDir().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(SourceFile, 0);
  StartReading();
  Line line;
  EXPECT_EXIT(ReadNextLine(line), testing::ExitedWithCode(5), "^$");
}

}  // namespace
}  // namespace recase
