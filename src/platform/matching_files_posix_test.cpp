#include "platform/matching_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/interrupt.h"
#include "support/dir_matches.h"
#include "support/temp_dir.h"

namespace recase {
namespace {

class MatchingFilesTest : public testing::Test {
 protected:
  void Touch(const std::string& name) const {
    const int fd = open((dir_ + "/" + name).c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0) << name;
    close(fd);
  }

  recase_test::TempDir temp_;
  const std::string dir_ = temp_.Path();
};

// Regular files and links that lead to one, each under its DOS name; no
// directory, fifo, link to a directory or link that leads nowhere.
TEST_F(MatchingFilesTest, SeesOrdinaryFilesWithDosNames) {
  for (const char* name : {"b.asm", "A.ASM", "c.Asm", "B.ASM", "x.inc", "longname1.asm", ".hid.asm", "sp ace.asm"})
    Touch(name);
  ASSERT_EQ(mkdir((dir_ + "/dir.asm").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir_ + "/fifo.asm").c_str(), 0644), 0);
  ASSERT_EQ(symlink("b.asm", (dir_ + "/link.asm").c_str()), 0);
  ASSERT_EQ(symlink("dir.asm", (dir_ + "/dlink.asm").c_str()), 0);
  ASSERT_EQ(symlink("missing", (dir_ + "/dang.asm").c_str()), 0);

  const Listed asm_files = ListedMatches(dir_, "*.ASM");
  EXPECT_TRUE(asm_files.Read);
  EXPECT_EQ(asm_files.Names, (std::vector<std::string>{"A.ASM", "B.ASM", "b.asm", "c.Asm", "link.asm"}));
  const Listed all = ListedMatches(dir_, "*.*");
  EXPECT_TRUE(all.Read);
  EXPECT_EQ(all.Names, (std::vector<std::string>{"A.ASM", "B.ASM", "b.asm", "c.Asm", "link.asm", "x.inc"}));
}

TEST_F(MatchingFilesTest, WhatIsNoReadableDirectoryFails) {
  Touch("a.inc");
  ASSERT_EQ(mkdir((dir_ + "/empty").c_str(), 0755), 0);
  EXPECT_TRUE(ListedMatches(dir_ + "/empty", "*.*").Read);  // nothing in it is no failure
  for (const std::string& directory : {dir_ + "/none", dir_ + "/a.inc"}) {
    const Listed listed = ListedMatches(directory, "*.*");
    EXPECT_FALSE(listed.Read) << directory;
    EXPECT_TRUE(listed.Names.empty()) << directory;
  }
}

// A Ctrl-C pressed since the last file operation ends the listing unread.
TEST_F(MatchingFilesTest, AnInterruptedRunListsNothing) {
  Touch("a.asm");
  ForgetInterrupt();
  NoteInterrupt();
  const Listed listed = ListedMatches(dir_, "*.*");
  EXPECT_FALSE(listed.Read);
  EXPECT_TRUE(listed.Names.empty());
  EXPECT_TRUE(InterruptTaken());
  ForgetInterrupt();
  EXPECT_EQ(ListedMatches(dir_, "*.*").Names, std::vector<std::string>{"a.asm"});
}

}  // namespace
}  // namespace recase
