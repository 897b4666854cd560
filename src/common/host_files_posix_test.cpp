#include "common/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace recase {
namespace {

class HostFilesTest : public testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) const {
    const int fd = open((dir_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << name;
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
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

TEST_F(HostFilesTest, OpenFindsEveryPartWithoutRegardToCase) {
  ASSERT_EQ(mkdir((dir_ + "/Src").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir_ + "/Src/lib").c_str(), 0755), 0);
  Write("Src/lib/Main.asm", "main");
  Write("Src/ab.asm", "small");
  Write("Src/AB.ASM", "capital");
  Write("a.inc", "not a directory");
  const struct {
    std::string Path, Content;
  } cases[] = {
      {"/Src/lib/Main.asm", "main"},
      {"/SRC/LIB/MAIN.ASM", "main"},
      {"\\src\\LIB\\main.ASM", "main"},  // '\' separates as '/' does
      {"/SRC/./LIB/../LIB/MAIN.ASM", "main"},
      {"/SRC/ab.asm", "small"},  // an exact match comes first
      {"/SRC/AB.ASM", "capital"},
      {"/SRC/Ab.Asm", "capital"},  // else the case variant lowest in byte order
      {"/SRC/MISSING.ASM", "error 2"},
      {"/NONE/MAIN.ASM", "error 2"},
      {"/SRC/LIB", "error 5"},  // a directory is not a file
      {"/A.INC/X.ASM", "error 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(ContentOf(dir_ + c.Path), c.Content) << c.Path;
}

TEST_F(HostFilesTest, CreateCutsTheFileOfThatNameWhateverItsCase) {
  Write("out.fmt", "old content");
  int error = 0;
  const int fd = CreateForWriting(dir_ + "/OUT.FMT", error);
  ASSERT_GE(fd, 0);
  const unsigned char bytes[] = {'n', 'e', 'w'};
  EXPECT_TRUE(WriteBytes(fd, bytes, sizeof bytes, error));
  EXPECT_TRUE(CloseFile(fd, error));
  EXPECT_EQ(ContentOf(dir_ + "/out.fmt"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/OUT.FMT"));

  const int created = CreateForWriting(dir_ + "/NEW.FMT", error);
  ASSERT_GE(created, 0);
  EXPECT_TRUE(CloseFile(created, error));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/NEW.FMT"));

  // A directory made behind the run's back is seen once the listings go.
  ASSERT_EQ(mkdir((dir_ + "/taken.fmt").c_str(), 0755), 0);
  ForgetDirectoryListings();
  EXPECT_LT(CreateForWriting(dir_ + "/TAKEN.FMT", error), 0);
  EXPECT_EQ(error, 5);
}

// The directory is read once; what the run creates in it joins what it read,
// so a later name that differs only in case still finds the file.
TEST_F(HostFilesTest, FilesTheRunCreatesAreKnownWithoutReadingAgain) {
  ForgetDirectoryListings();
  Write("old.fmt", "old");
  int error = 0;
  const int first = CreateForWriting(dir_ + "/OLD.FMT", error);  // reads the directory
  ASSERT_GE(first, 0);
  EXPECT_TRUE(CloseFile(first, error));
  const int created = CreateForWriting(dir_ + "/new.fmt", error);
  ASSERT_GE(created, 0);
  EXPECT_TRUE(CloseFile(created, error));
  const int again = CreateForWriting(dir_ + "/NEW.FMT", error);
  ASSERT_GE(again, 0);
  const unsigned char bytes[] = {'x'};
  EXPECT_TRUE(WriteBytes(again, bytes, sizeof bytes, error));
  EXPECT_TRUE(CloseFile(again, error));
  EXPECT_EQ(ContentOf(dir_ + "/new.fmt"), "x");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/NEW.FMT"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/OLD.FMT"));
}

TEST_F(HostFilesTest, AWriteThatFindsNoRoomFailsWith101) {
  int error = 0;
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  const unsigned char bytes[] = {'x'};
  EXPECT_FALSE(WriteBytes(fd, bytes, sizeof bytes, error));
  EXPECT_EQ(error, 101);
  close(fd);
}

TEST_F(HostFilesTest, ReadAtAnOffsetLeavesThePosition) {
  Write("f.txt", "0123456789");
  int error = 0;
  const int fd = OpenForReading(dir_ + "/F.TXT", error);
  ASSERT_GE(fd, 0);
  unsigned char buffer[4];
  ASSERT_EQ(ReadBytesAt(fd, buffer, 4, 6, error), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "6789");
  ASSERT_EQ(ReadBytes(fd, buffer, 2, error), 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "01");
  EXPECT_EQ(ReadBytesAt(fd, buffer, 4, 10, error), 0);
  CloseFile(fd, error);
}

TEST_F(HostFilesTest, NamesOpenFileKnowsTheFileByDeviceAndInode) {
  Write("src.fmt", "source");
  Write("other.fmt", "other");
  ASSERT_EQ(link((dir_ + "/src.fmt").c_str(), (dir_ + "/hard.fmt").c_str()), 0);
  ASSERT_EQ(symlink("src.fmt", (dir_ + "/soft.fmt").c_str()), 0);
  int error = 0;
  const int fd = OpenForReading(dir_ + "/SRC.FMT", error);
  ASSERT_GE(fd, 0);
  const struct {
    std::string Name;
    bool Same;
  } cases[] = {
      {"/src.fmt", true}, {"/SRC.FMT", true},   {"/HARD.FMT", true},
      {"/soft.fmt", true}, {"/other.fmt", false}, {"/none.fmt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesOpenFile(dir_ + c.Name, fd), c.Same) << c.Name;
  CloseFile(fd, error);
}

}  // namespace
}  // namespace recase
