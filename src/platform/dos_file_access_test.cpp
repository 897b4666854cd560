#include "platform/dos_file_access.h"

#include <gtest/gtest.h>

#include <string>

#include "support/host_files_fixture.h"

namespace recase {
namespace {

TEST_F(HostFilesTest, ReadAtAnOffsetLeavesThePosition) {
  Write("f.txt", "0123456789");
  int error = 0;
  const int fd = OpenForReading(names_, dir_ + "/F.TXT", error);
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

}  // namespace
}  // namespace recase
