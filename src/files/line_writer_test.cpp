// The writer, fed by the reader on real files: the buffer, the lines past
// 255 characters, and the failed writes.
#include "files/line_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/line_reader.h"
#include "support/descriptors.h"
#include "support/lines.h"

namespace recase {
namespace {

using recase_test::Lines;

class LineWriterTest : public testing::Test {
 protected:
  void TearDown() override { Close(); }
  void Close() {
    recase_test::CloseFd(source_);
    recase_test::CloseFd(output_);
    source_ = output_ = -1;
  }

  // Opens a source holding bytes and an output at output_path, as the run does.
  void Open(const std::string& bytes, const std::string& output_path = "") {
    Close();
    ASSERT_TRUE(recase_test::WriteFile(dir_ / "source", bytes));
    source_ = recase_test::OpenFd(dir_ / "source", recase_test::OpenAs::Reading);
    const std::string out = output_path.empty() ? dir_ / "output" : output_path;
    output_ = recase_test::OpenFd(out, recase_test::OpenAs::Writing);
    ASSERT_GE(source_, 0);
    ASSERT_GE(output_, 0);
    reader_.Start(source_);
    writer_.Start(source_, output_);
  }

  // The closing Ctrl-Z and the last write, as the end of a source has them.
  void Finish() {
    writer_.PutEnd();
    int error = 0;
    if (!writer_.Flush(error)) LineWriter::ReportWriteError(error);
  }

  // Every line read goes straight back out, as a converter that changes nothing.
  void CopyAll() {
    Line line;
    LineOverflow rest;
    while (reader_.ReadLine(line, rest)) writer_.PutLine(line.View(), rest);
    Finish();
  }

  std::string Output() const { return recase_test::ReadFile(dir_ / "output"); }

  recase_test::TempDir dir_;
  int source_ = -1;
  int output_ = -1;
  LineReader reader_;
  LineWriter writer_;
};

TEST_F(LineWriterTest, OutputIsEveryLineWithCrLfAndOneCtrlZ) {
  const std::string x300(300, 'x');
  const struct {
    std::string Source, Output;
  } cases[] = {
      {"", "\x1a"},
      {"\x1a" "ABC\r\n", "\x1a"},
      {"ONE\r\nTWO\rTHREE", "ONE\r\nTWO\r\nTHREE\r\n\x1a"},
      {"A\r\r\nB\r\n", "A\r\n\r\nB\r\n\x1a"},
      {"A\nB\n", "A\nB\n\r\n\x1a"},
      {"AB\x1a" "CD\r\n", "AB\r\n\x1a"},
      {x300 + "\r\nNEXT\r\n", x300 + "\r\nNEXT\r\n\x1a"},  // nothing past the 255th is lost
      {Lines(600, x300), Lines(600, x300) + "\x1a"},
  };
  for (const auto& c : cases) {
    Open(c.Source);
    CopyAll();
    EXPECT_EQ(Output(), c.Output) << c.Source.substr(0, 40);
  }
}

// 255 lines of 255 characters and their line ends fill the buffer but for
// one byte; the next line's first byte fills it, and it is written at once.
TEST_F(LineWriterTest, TheBufferIsWrittenWhenItIsFull) {
  Open("");
  const std::string full(255, 'q');
  for (int i = 1; i <= 255; ++i) writer_.PutLine(full, {});
  EXPECT_EQ(std::filesystem::file_size(dir_ / "output"), 0u);
  writer_.PutLine("last", {});
  EXPECT_EQ(std::filesystem::file_size(dir_ / "output"), kOutputBufferSize);
  Finish();
  EXPECT_EQ(Output(), Lines(255, full) + "last\r\n\x1a");
}

TEST_F(LineWriterTest, TheRestOfALongLineFollowsTheTextItIsPutWith) {
  const std::string long_line(3 * kOutputBufferSize + 11, 'y');
  Open(long_line + "\rSHORT");
  Line line;
  LineOverflow rest;
  ASSERT_TRUE(reader_.ReadLine(line, rest));
  EXPECT_EQ(line.View(), long_line.substr(0, 255));
  writer_.PutLine("changed:" + long_line.substr(8, 247), rest);
  writer_.PutLine("extra", {});
  ASSERT_TRUE(reader_.ReadLine(line, rest));
  writer_.PutLine(line.View(), rest);
  Finish();
  EXPECT_EQ(Output(), "changed:" + long_line.substr(8) + "\r\nextra\r\nSHORT\r\n\x1a");
}

TEST_F(LineWriterTest, ASourceThatShrankBeforeItsRestWasCopiedEndsTheRun) {
  Open(std::string(300, 'z') + "\r\n");
  Line line;
  LineOverflow rest;
  ASSERT_TRUE(reader_.ReadLine(line, rest));
  ASSERT_TRUE(recase_test::TruncateFile(dir_ / "source", 10));
  EXPECT_EXIT(writer_.PutLine(line.View(), rest), testing::ExitedWithCode(100), "^$");
}

TEST_F(LineWriterTest, AFullDiskShowsFileWriteErrorAndEndsWith101) {
  // Few lines: the failure shows at the last write.
  Open("A\r\n", "/dev/full");
  EXPECT_EXIT(CopyAll(), testing::ExitedWithCode(101), "^File Write Error\r\n$");

  // Many lines: it shows when the buffer first fills, before the end.
  Open(Lines(3000, std::string(40, 'm')), "/dev/full");
  EXPECT_EXIT(
      {
        Line read;
        LineOverflow rest;
        while (reader_.ReadLine(read, rest)) writer_.PutLine(read.View(), rest);
        std::exit(0);
      },
      testing::ExitedWithCode(101), "^File Write Error\r\n$");

  // The closing Ctrl-Z fills the buffer: the run-time error report instead.
  Open("", "/dev/full");
  for (int i = 0; i < 255; ++i) writer_.PutLine(std::string(255, 'c'), {});  // 65535 bytes
  EXPECT_EXIT(writer_.PutEnd(), testing::ExitedWithCode(101), "^$");
}

}  // namespace
}  // namespace recase
