#include "platform/matching_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/dir_matches.h"
#include "support/temp_dir.h"

namespace recase {
namespace {

class MatchingFilesTest : public testing::Test {
 protected:
  void Touch(const std::string& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const {
    const std::string path = dir_ + "\\" + name;
    std::ofstream(path, std::ios::binary).put('x');
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes)) << name;
  }

  recase_test::TempDir temp_;
  const std::string dir_ = temp_.Path();
};

// A DOS search with no attributes: files, read-only ones too, but no hidden
// or system files and no directories.
TEST_F(MatchingFilesTest, SeesOrdinaryFilesWithDosNames) {
  Touch("b.asm");
  Touch("A.ASM");
  Touch("c.Asm");
  Touch("x.inc");
  Touch(".hid.asm");
  Touch("r.asm", FILE_ATTRIBUTE_READONLY);
  Touch("h.asm", FILE_ATTRIBUTE_HIDDEN);
  Touch("s.asm", FILE_ATTRIBUTE_SYSTEM);
  std::filesystem::create_directory(dir_ + "\\dir.asm");
  const Listed asm_files = ListedMatches(dir_, "*.ASM");
  EXPECT_TRUE(asm_files.Read);
  EXPECT_EQ(asm_files.Names, (std::vector<std::string>{"A.ASM", "b.asm", "c.Asm", "r.asm"}));
  const Listed all = ListedMatches(dir_ + "\\", "*.*");
  EXPECT_TRUE(all.Read);
  EXPECT_EQ(all.Names, (std::vector<std::string>{"A.ASM", "b.asm", "c.Asm", "r.asm", "x.inc"}));
  SetFileAttributesA((dir_ + "\\r.asm").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(MatchingFilesTest, ALongNameIsFoundByItsAliasAndInFull) {
  Touch("averylongname.asm");
  char alias_path[MAX_PATH];
  const DWORD n = GetShortPathNameA((dir_ + "\\averylongname.asm").c_str(), alias_path, MAX_PATH);
  ASSERT_NE(n, 0u);
  const std::string alias = std::filesystem::path(alias_path).filename().string();
  if (alias == "averylongname.asm") GTEST_SKIP() << "this volume keeps no short names";
  const std::vector<std::string> expected = {alias};
  EXPECT_EQ(ListedMatches(dir_, "*.ASM").Names, expected);
  EXPECT_EQ(ListedMatches(dir_, alias).Names, expected);
  EXPECT_EQ(ListedMatches(dir_, "AVERYLONGNAME.ASM").Names, expected);
  EXPECT_TRUE(ListedMatches(dir_, "AVERYLON.ASM").Names.empty());
}

TEST_F(MatchingFilesTest, WhatIsNoReadableDirectoryFails) {
  Touch("a.inc");
  std::filesystem::create_directory(dir_ + "\\empty");
  EXPECT_TRUE(ListedMatches(dir_ + "\\empty", "*.*").Read);  // nothing in it is no failure
  for (const std::string& directory : {dir_ + "\\none", dir_ + "\\a.inc"}) {
    const Listed listed = ListedMatches(directory, "*.*");
    EXPECT_FALSE(listed.Read) << directory;
    EXPECT_TRUE(listed.Names.empty()) << directory;
  }
}

}  // namespace
}  // namespace recase
