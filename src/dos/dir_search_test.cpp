#include "dos/dir_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/constants.h"
#include "support/temp_dir.h"

namespace recase {
namespace {

// Every name the search for pattern yields, in order.
std::vector<std::string> AllMatches(const std::string& pattern) {
  std::vector<std::string> names;
  HostNames host_names;
  DirSearch search;
  DosName name;
  for (int error = search.First(host_names, pattern, name); error == 0; error = search.Next(name))
    names.emplace_back(name.View());
  return names;
}

class DirSearchTest : public testing::Test {
 protected:
  void Touch(const std::string& name) const { ASSERT_TRUE(recase_test::WriteFile(temp_ / name, "")) << name; }

  recase_test::TempDir temp_;
  const std::string dir_ = temp_.Path();
};

TEST_F(DirSearchTest, MatchesComeInAscendingOrderWithoutRegardToCase) {
  for (const char* name : {"b.asm", "A.ASM", "c.Asm", "x.inc", "ab.asm"}) Touch(name);
#ifndef _WIN32
  // Names that differ in case only, in byte order; a Windows directory holds
  // only one of them.
  Touch("B.ASM");
  const std::vector<std::string> asm_files = {"A.ASM", "ab.asm", "B.ASM", "b.asm", "c.Asm"};
#else
  const std::vector<std::string> asm_files = {"A.ASM", "ab.asm", "b.asm", "c.Asm"};
#endif
  EXPECT_EQ(AllMatches(dir_ + "/*.ASM"), asm_files);
  std::vector<std::string> all = asm_files;
  all.emplace_back("x.inc");
  EXPECT_EQ(AllMatches(dir_ + "/*.*"), all);
}

TEST_F(DirSearchTest, DirectoryIsFoundWithoutRegardToCase) {
  std::filesystem::create_directories(dir_ + "/Src/lib");
  Touch("Src/lib/main.asm");
  const std::vector<std::string> expected = {"main.asm"};
  EXPECT_EQ(AllMatches(dir_ + "/SRC/LIB/MAIN.ASM"), expected);
  EXPECT_EQ(AllMatches(dir_ + "\\SRC\\LIB\\*.ASM"), expected);
  EXPECT_EQ(AllMatches(dir_ + "/src/../SRC/lib/M*.*"), expected);
}

TEST_F(DirSearchTest, TheDirectoryIsListedOnceAtTheFirstCall) {
  Touch("b.asm");
  Touch("c.asm");
  HostNames names;
  DirSearch search;
  DosName name;
  ASSERT_EQ(search.First(names, dir_ + "/*.ASM", name), 0);
  EXPECT_EQ(name.View(), "b.asm");
  Touch("a.asm");
  Touch("d.asm");
  ASSERT_TRUE(std::filesystem::remove(dir_ + "/c.asm"));
  ASSERT_EQ(search.Next(name), 0);
  EXPECT_EQ(name.View(), "c.asm");
  EXPECT_EQ(search.Next(name), kErrorNoMoreFiles);
  EXPECT_EQ(name.View(), "c.asm");
  EXPECT_EQ(search.Next(name), kErrorNoMoreFiles);
}

TEST_F(DirSearchTest, NoMatchOrNoDirectoryIsAFailureThatLeavesTheName) {
  Touch("a.inc");
  const struct {
    std::string Pattern;
    int Error;
  } cases[] = {
      {dir_ + "/*.ASM", kErrorNoMoreFiles},
      {dir_ + "\\NONE\\*.*", kErrorPathNotFound},
      {dir_ + "/A.INC/*.*", kErrorPathNotFound},
#ifndef _WIN32
      {"A:" + dir_ + "/*.*", kErrorPathNotFound},  // in a directory A: of the current one
#endif
  };
  for (const auto& c : cases) {
    HostNames names;
    DirSearch search;
    DosName name("kept");
    EXPECT_EQ(search.First(names, c.Pattern, name), c.Error) << c.Pattern;
    EXPECT_EQ(name.View(), "kept") << c.Pattern;
  }
}

TEST_F(DirSearchTest, ManyMatchesAreAllKept) {
  std::vector<std::string> expected;
  for (int i = 0; i < 300; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.ASM", i);
    Touch(name);
    expected.emplace_back(name);
  }
  EXPECT_EQ(AllMatches(dir_ + "/F*.ASM"), expected);
}

}  // namespace
}  // namespace recase
