// The word list RECASE.DAT as a user meets it: in the current directory only.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>

#include "support/run_program.h"

namespace recase_test {
namespace {

const char kMissing[] = "RECASE.DAT file not found.  Aborting!\r\n";

TEST(WordListFile, MissingEverywhereEndsWithStatus1) {
  TempDir dir;
  const RunOptions alone = Isolated(dir);
  RunResult r = RunRecase(dir.Path(), {"-u"}, alone);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, kMissing);
  EXPECT_EQ(r.Out, "");

  // A word list in the directory above is not looked at.
  WriteFile(dir / "RECASE.DAT", " mov \r\n");
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0700), 0);
  WriteFile(dir / "sub/X.ASM", "MOV AX,BX\r\n");
  r = RunRecase(dir / "sub", {"-u", "X"}, alone);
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

// The report is written when the heap is spent, so it must not need the heap.
TEST(WordListFile, ListBeyondTheMemoryEndsWith203) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs far more address space than the limit leaves";
#endif
  TempDir dir;
  std::string list;
  for (int i = 0; i < 400000; ++i) list += " mov \r\n";
  WriteFile(dir / "RECASE.DAT", list);
  RunOptions options;
  options.InChild = [] {
    const rlimit limit{64 << 20, 64 << 20};
    setrlimit(RLIMIT_AS, &limit);
  };
  RunResult r = RunRecase(dir.Path(), {"-u"}, options);
  EXPECT_EQ(r.Status, 203);
  EXPECT_EQ(r.Out, "Runtime error 203 at 0003:0042.\r\n");
}

}  // namespace
}  // namespace recase_test
