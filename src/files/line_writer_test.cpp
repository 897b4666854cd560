// The writer, fed by the reader on real files: the batches of 256 lines, the
// lines past 255 characters, and the failed writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/line_reader.h"
#include "files/line_slots.h"
#include "files/line_writer.h"
#include "files/open_files.h"
#include "support/descriptors.h"
#include "support/lines.h"

namespace recase {
namespace {

using recase_test::Lines;

class LineWriterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { TakeLineSlots(); }

  void TearDown() override {
    recase_test::CloseFd(SourceFile);
    recase_test::CloseFd(OutputFile);
    SourceFile = OutputFile = -1;
  }

  // Opens a source holding bytes and an output at output_path, as the search does.
  void Open(const std::string& bytes, const std::string& output_path = "") {
    ASSERT_TRUE(recase_test::WriteFile(dir_ / "source", bytes));
    SourceFile = recase_test::OpenFd(dir_ / "source", recase_test::OpenAs::Reading);
    const std::string out = output_path.empty() ? dir_ / "output" : output_path;
    OutputFile = recase_test::OpenFd(out, recase_test::OpenAs::Writing);
    ASSERT_GE(SourceFile, 0);
    ASSERT_GE(OutputFile, 0);
    StartReading();
    StartWriting();
  }

  // Every line read goes straight back out, as a converter that changes nothing.
  static void CopyAll() {
    Line line;
    LineOverflow rest;
    while (ReadNextLine(line, rest)) PutLine(line.View(), rest);
    FinishOutput();
  }

  std::string Output() const { return recase_test::ReadFile(dir_ / "output"); }

  recase_test::TempDir dir_;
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
      {Lines(256, "L"), Lines(256, "L") + "\x1a"},
      {Lines(257, "L"), Lines(257, "L") + "\x1a"},
      {Lines(600, x300), Lines(600, x300) + "\x1a"},
  };
  for (const auto& c : cases) {
    Open(c.Source);
    CopyAll();
    EXPECT_EQ(Output(), c.Output) << c.Source.substr(0, 40);
    EXPECT_EQ(SourceFile, -1);
    EXPECT_EQ(OutputFile, -1);
  }
}

// 256 lines of 255 characters and their line ends are more than the output
// buffer holds, so the first write shows when the queue is written.
TEST_F(LineWriterTest, The257thLineWritesTheQueue) {
  Open("");
  const std::string full(255, 'q');
  for (int i = 1; i <= 256; ++i) PutLine(full, {});
  EXPECT_EQ(std::filesystem::file_size(dir_ / "output"), 0u);
  PutLine("last", {});
  EXPECT_EQ(std::filesystem::file_size(dir_ / "output"), kOutputBufferSize);
  FinishOutput();
  EXPECT_EQ(Output(), Lines(256, std::string(255, 'q')) + "last\r\n\x1a");
}

TEST_F(LineWriterTest, TheRestOfALongLineFollowsTheTextItIsPutWith) {
  const std::string long_line(3 * kOutputBufferSize + 11, 'y');
  Open(long_line + "\rSHORT");
  Line line;
  LineOverflow rest;
  ASSERT_TRUE(ReadNextLine(line, rest));
  EXPECT_EQ(line.View(), long_line.substr(0, 255));
  PutLine("changed:" + long_line.substr(8, 247), rest);
  PutLine("extra", {});
  ASSERT_TRUE(ReadNextLine(line, rest));
  PutLine(line.View(), rest);
  FinishOutput();
  EXPECT_EQ(Output(), "changed:" + long_line.substr(8) + "\r\nextra\r\nSHORT\r\n\x1a");
}

TEST_F(LineWriterTest, ASourceThatShrankBeforeItsRestWasCopiedEndsTheRun) {
  Open(std::string(300, 'z') + "\r\n");
  Line line;
  LineOverflow rest;
  ASSERT_TRUE(ReadNextLine(line, rest));
  ASSERT_TRUE(recase_test::TruncateFile(dir_ / "source", 10));
  PutLine(line.View(), rest);
  EXPECT_EXIT(FinishOutput(), testing::ExitedWithCode(100), "^$");
}

TEST_F(LineWriterTest, AFullDiskShowsFileWriteErrorAndEndsWith101) {
  // Few lines: the failure shows when the output is closed.
  Open("A\r\n", "/dev/full");
  EXPECT_EXIT(CopyAll(), testing::ExitedWithCode(101), "^File Write Error\r\n$");

  // Many batches: it shows while the queue is written, before the end.
  Open(Lines(3000, std::string(40, 'm')), "/dev/full");
  EXPECT_EXIT(
      {
        Line read;
        LineOverflow rest;
        while (ReadNextLine(read, rest)) PutLine(read.View(), rest);
        std::exit(0);
      },
      testing::ExitedWithCode(101), "^File Write Error\r\n$");

  // The closing Ctrl-Z fills the buffer: the run-time error report instead.
  Open("", "/dev/full");
  for (int i = 0; i < 255; ++i) PutLine(std::string(255, 'c'), {});  // 65535 bytes
  EXPECT_EXIT(FinishOutput(), testing::ExitedWithCode(101), "^$");
}

}  // namespace
}  // namespace recase
