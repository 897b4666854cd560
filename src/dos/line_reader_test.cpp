#include "dos/line_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/descriptors.h"

namespace recase {
namespace {

class LineReaderTest : public testing::Test {
 protected:
  void TearDown() override { Close(); }
  void Close() {
    recase_test::CloseFd(fd_);
    fd_ = -1;
  }

  // Opens a source holding bytes, as the run does.
  void Open(const std::string& bytes) {
    Close();
    ASSERT_TRUE(recase_test::WriteFile(dir_ / "source", bytes));
    fd_ = recase_test::OpenFd(dir_ / "source", recase_test::OpenAs::Reading);
    ASSERT_GE(fd_, 0);
    reader_.Start(fd_);
  }

  // The next line, as ReadLine gives it; true while there is one.
  bool Next(Line& line, LineOverflow& rest) {
    RunFailure failure;
    const ReadResult read = reader_.ReadLine(line, rest, failure);
    EXPECT_NE(read, ReadResult::Failed);
    return read == ReadResult::GotLine;
  }

  recase_test::TempDir dir_;
  int fd_ = -1;
  LineReader reader_;
};

// Sources of no line, one, and lines across the reader's blocks; the call
// after the last line finds the end, and so does the next.
TEST_F(LineReaderTest, LinesComeInOrderThenTheEndStays) {
  for (int count : {0, 1, 2, 20000}) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) bytes += "L" + std::to_string(i) + "\r\n";
    Open(bytes);
    Line line;
    LineOverflow rest;
    for (int i = 1; i <= count; ++i) {
      ASSERT_TRUE(Next(line, rest)) << i << " of " << count;
      ASSERT_EQ(line.View(), "L" + std::to_string(i)) << count;
      ASSERT_EQ(rest.Length, 0u);
    }
    line = Line("kept");
    rest.Length = 7;
    EXPECT_FALSE(Next(line, rest)) << count;
    EXPECT_FALSE(Next(line, rest)) << count;
    EXPECT_EQ(line.View(), "kept");
    EXPECT_EQ(rest.Length, 7u);
  }
}

TEST_F(LineReaderTest, TheRestOfALongLineIsWhereItStandsInTheSource) {
  const std::string long_line = std::string(255, 'a') + std::string(45, 'b');
  Open("X\r\n" + long_line + "\r\nY");
  Line line;
  LineOverflow rest;
  ASSERT_TRUE(Next(line, rest));
  EXPECT_EQ(rest.Length, 0u);
  ASSERT_TRUE(Next(line, rest));
  EXPECT_EQ(line.View(), long_line.substr(0, 255));
  EXPECT_EQ(rest.Offset, 3u + 255u);
  EXPECT_EQ(rest.Length, 45u);
  ASSERT_TRUE(Next(line, rest));
  EXPECT_EQ(line.View(), "Y");
  EXPECT_EQ(rest.Length, 0u);
}

// What a caller takes from the block is not read again as a line.
TEST_F(LineReaderTest, BytesTakenFromTheBlockAreNotReadAgain) {
  Open("ONE\r\nTWO\r\n");
  Line line;
  LineOverflow rest;
  EXPECT_TRUE(reader_.Unread().Begin == reader_.Unread().End);  // nothing read yet
  ASSERT_TRUE(Next(line, rest));
  const SourceBlock block = reader_.Unread();
  ASSERT_EQ(std::string(block.Begin, block.End), "TWO\r\n");
  reader_.Take(5);
  EXPECT_FALSE(Next(line, rest));
}

TEST_F(LineReaderTest, AFailedReadGivesItsNumber) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows opens no directory for reading, the failure this test needs";
#endif
  fd_ = recase_test::OpenFd(dir_.Path(), recase_test::OpenAs::Reading);  // a directory
  ASSERT_GE(fd_, 0);
  reader_.Start(fd_);
  Line line;
  LineOverflow rest;
  RunFailure failure;
  EXPECT_EQ(reader_.ReadLine(line, rest, failure), ReadResult::Failed);
  EXPECT_EQ(failure.How, RunFailure::Shown::RuntimeError);
  EXPECT_EQ(failure.Status, kErrorAccessDenied);
  EXPECT_EQ(failure.Where, FailPoint::SourceRead);
}

}  // namespace
}  // namespace recase
