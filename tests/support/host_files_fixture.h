// For the host-file tests of both platforms: files written on the spot in a
// temporary directory, and what a DOS path opens.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_file_access.h"
#include "support/temp_dir.h"

namespace recase {

class HostFilesTest : public testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(recase_test::WriteFile(dir_ + "/" + name, bytes)) << name;
  }

  // The whole content of the file that dos_path opens, or "error N".
  static std::string ContentOf(const std::string& dos_path) {
    int error = 0;
    HostNames names;
    const int fd = OpenForReading(names, dos_path, error);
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
  HostNames names_;  // the directories read for case variants
};

}  // namespace recase
