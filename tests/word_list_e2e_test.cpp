// The word list RECASE.DAT as a user meets it: in the current directory only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "run_program.h"

namespace recase_test {
namespace {

const char kMissing[] = "RECASE.DAT file not found.  Aborting!\r\n";

TEST(WordListFile, MissingFromTheCurrentDirectoryEndsWithStatus1) {
  TempDir dir;
  RunResult r = RunRecase(dir.Path(), {"-u"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, kMissing);
  EXPECT_EQ(r.Out, "");

  // A word list in the directory above is not looked at.
  WriteFile(dir / "RECASE.DAT", " mov \r\n");
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0700), 0);
  WriteFile(dir / "sub/X.ASM", "MOV AX,BX\r\n");
  r = RunRecase(dir / "sub", {"-u", "X"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, kMissing);
  EXPECT_FALSE(FileExists(dir / "sub/X.FMT"));
}

TEST(WordListFile, DirectoryOfThatNameIsNoWordList) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "RECASE.DAT").c_str(), 0700), 0);
  RunResult r = RunRecase(dir.Path(), {"-u"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, kMissing);
}

TEST(WordListFile, BundledListLoadsSilently) {
  TempDir dir;
  const std::string list = BundledWordList();
  ASSERT_FALSE(list.empty());
  WriteFile(dir / "RECASE.DAT", list);
  RunResult r = RunRecase(dir.Path(), {"-u"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Out, "");
}

}  // namespace
}  // namespace recase_test
