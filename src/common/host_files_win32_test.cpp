#include "common/host_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace recase {
namespace {

class HostFilesTest : public testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(recase_test::WriteFile(dir_ + "\\" + name, bytes)) << name;
  }

  // The whole content of the file that dos_path opens, or "error N".
  static std::string ContentOf(const std::string& dos_path) {
    int error = 0;
    const int fd = OpenForReading(dos_path, error);
    if (fd < 0) return "error " + std::to_string(error);
    std::string all;
    unsigned char buffer[256];
    long n;
    while ((n = ReadBytes(fd, buffer, sizeof buffer, error)) > 0)
      all.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(n));
    EXPECT_TRUE(CloseFile(fd, error));
    return all;
  }

  recase_test::TempDir temp_;
  const std::string dir_ = temp_.Path();
};

TEST_F(HostFilesTest, OpenReadsEveryByteAndFindsAnyCase) {
  std::filesystem::create_directories(dir_ + "\\Src\\lib");
  const std::string bytes("a\r\nb\nc\x1a\0d", 9);  // no newline translation, no end at Ctrl-Z
  Write("Src\\lib\\Main.asm", bytes);
  Write("a.inc", "not a directory");
  const struct {
    std::string Path, Content;
  } cases[] = {
      {"\\SRC\\LIB\\MAIN.ASM", bytes},
      {"/src/lib/main.asm", bytes},
      {"\\SRC\\.\\LIB\\..\\LIB\\Main.Asm", bytes},
      {"\\SRC\\MISSING.ASM", "error 2"},
      {"\\NONE\\MAIN.ASM", "error 3"},
      {"\\SRC\\LIB", "error 5"},  // a directory is not a file
  };
  for (const auto& c : cases) EXPECT_EQ(ContentOf(dir_ + c.Path), c.Content) << c.Path;
}

// Another process that holds a file without sharing it: access denied, for
// reading and for writing alike.
TEST_F(HostFilesTest, AFileHeldByAnotherIsAccessDenied) {
  Write("held.asm", "held");
  const std::string path = dir_ + "\\held.asm";
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  int error = 0;
  EXPECT_LT(OpenForReading(path, error), 0);
  EXPECT_EQ(error, 5);
  error = 0;
  EXPECT_LT(CreateForWriting(path, error), 0);
  EXPECT_EQ(error, 5);
  CloseHandle(held);
  EXPECT_EQ(ContentOf(path), "held");
}

TEST_F(HostFilesTest, CreateReplacesAFileButNotAReadOnlyOne) {
  Write("out.fmt", "old content");
  int error = 0;
  const int fd = CreateForWriting(dir_ + "\\OUT.FMT", error);
  ASSERT_GE(fd, 0);
  const unsigned char bytes[] = {'n', '\n', 'w'};
  EXPECT_TRUE(WriteBytes(fd, bytes, sizeof bytes, error));
  EXPECT_TRUE(CloseFile(fd, error));
  EXPECT_EQ(ContentOf(dir_ + "\\out.fmt"), "n\nw");

  Write("ro.fmt", "kept");
  const std::string read_only = dir_ + "\\ro.fmt";
  ASSERT_TRUE(SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_LT(CreateForWriting(dir_ + "\\RO.FMT", error), 0);
  EXPECT_EQ(error, 5);
  SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ContentOf(read_only), "kept");
}

TEST_F(HostFilesTest, ReadAtAnOffsetLeavesThePosition) {
  Write("f.txt", "0123456789");
  int error = 0;
  const int fd = OpenForReading(dir_ + "\\F.TXT", error);
  ASSERT_GE(fd, 0);
  unsigned char buffer[4];
  ASSERT_EQ(ReadBytesAt(fd, buffer, 4, 6, error), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "6789");
  ASSERT_EQ(ReadBytes(fd, buffer, 2, error), 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "01");
  EXPECT_EQ(ReadBytesAt(fd, buffer, 4, 10, error), 0);
  ASSERT_EQ(ReadBytes(fd, buffer, 2, error), 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "23");
  CloseFile(fd, error);
}

TEST_F(HostFilesTest, NamesOpenFileKnowsTheFileItself) {
  Write("src.fmt", "source");
  Write("other.fmt", "other");
  const bool linked = CreateHardLinkA((dir_ + "\\hard.fmt").c_str(), (dir_ + "\\src.fmt").c_str(), nullptr);
  int error = 0;
  const int fd = OpenForReading(dir_ + "\\SRC.FMT", error);
  ASSERT_GE(fd, 0);
  const struct {
    std::string Name;
    bool Same;
  } cases[] = {{"\\src.fmt", true}, {"/SRC.FMT", true}, {"\\other.fmt", false}, {"\\none.fmt", false}};
  for (const auto& c : cases) EXPECT_EQ(NamesOpenFile(dir_ + c.Name, fd), c.Same) << c.Name;
  if (linked) {
    EXPECT_TRUE(NamesOpenFile(dir_ + "\\HARD.FMT", fd));
  }
  CloseFile(fd, error);
}

}  // namespace
}  // namespace recase
