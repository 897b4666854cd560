// The writer, fed by the reader on real files: the batches of 256 lines, the
// lines past 255 characters, and the failed writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files/line_reader.h"
#include "files/line_slots.h"
#include "files/line_writer.h"
#include "files/open_files.h"

namespace recase {
namespace {

std::string Lines(int count, const std::string& text) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text + "\r\n";
  return all;
}

class LineWriterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { TakeLineSlots(); }

  void SetUp() override {
    std::string pattern = testing::TempDir() + "line_writer_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (SourceFile >= 0) close(SourceFile);
    if (OutputFile >= 0) close(OutputFile);
    SourceFile = OutputFile = -1;
    std::filesystem::remove_all(dir_);
  }

  // Opens a source holding bytes and an output at output_path, as the search does.
  void Open(const std::string& bytes, const std::string& output_path = "") {
    std::ofstream(dir_ + "/source", std::ios::binary) << bytes;
    SourceFile = open((dir_ + "/source").c_str(), O_RDONLY);
    const std::string out = output_path.empty() ? dir_ + "/output" : output_path;
    OutputFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(SourceFile, 0);
    ASSERT_GE(OutputFile, 0);
    StartReading();
    StartWriting();
  }

  // Every line read goes straight back out, as a converter that changes nothing.
  static void CopyAll() {
    Line line;
    while (ReadNextLine(line)) PutLine(line);
    FinishOutput();
  }

  std::string Output() const {
    std::ifstream in(dir_ + "/output", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::string dir_;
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
  const Line full(std::string(255, 'q'));
  for (int i = 1; i <= 256; ++i) PutLine(full);
  EXPECT_EQ(OutputCount, 256);
  EXPECT_EQ(std::filesystem::file_size(dir_ + "/output"), 0u);
  PutLine(Line("last"));
  EXPECT_EQ(OutputCount, 1);
  EXPECT_EQ(std::filesystem::file_size(dir_ + "/output"), kOutputBufferSize);
  FinishOutput();
  EXPECT_EQ(Output(), Lines(256, std::string(255, 'q')) + "last\r\n\x1a");
}

TEST_F(LineWriterTest, TheCutOffRestGoesWithThePutLineThatFollowsItsRead) {
  const std::string long_line(3 * kOutputBufferSize + 11, 'y');
  Open(long_line + "\rSHORT");
  Line line;
  ASSERT_TRUE(ReadNextLine(line));
  EXPECT_EQ(line.View(), long_line.substr(0, 255));
  PutLine(Line("changed:" + long_line.substr(8, 247)));
  PutLine(Line("extra"));  // no read since: it gets no rest
  ASSERT_TRUE(ReadNextLine(line));
  PutLine(line);
  FinishOutput();
  EXPECT_EQ(Output(), "changed:" + long_line.substr(8) + "\r\nextra\r\nSHORT\r\n\x1a");
}

TEST_F(LineWriterTest, ASourceThatShrankBeforeItsRestWasCopiedEndsTheRun) {
  Open(std::string(300, 'z') + "\r\n");
  Line line;
  ASSERT_TRUE(ReadNextLine(line));
  ASSERT_EQ(truncate((dir_ + "/source").c_str(), 10), 0);
  PutLine(line);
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
        while (ReadNextLine(read)) PutLine(read);
        std::exit(0);
      },
      testing::ExitedWithCode(101), "^File Write Error\r\n$");

  // The closing Ctrl-Z fills the buffer: the run-time error report instead.
  Open("", "/dev/full");
  for (int i = 0; i < 255; ++i) PutLine(Line(std::string(255, 'c')));  // 65535 bytes
  EXPECT_EXIT(FinishOutput(), testing::ExitedWithCode(101), "^$");
}

}  // namespace
}  // namespace recase
