#include "dos/dir_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/run_failure.h"
#include "support/address_space.h"
#include "support/descriptors.h"
#include "support/temp_dir.h"

namespace recase {
namespace {

// Leaves the process little more memory than it holds, then searches.
void SearchWithLittleMemory(const std::string& pattern) {
  if (!recase_test::LimitAddressSpace(256 << 10)) std::exit(2);
  HostNames names;
  DirSearch search;
  DosName name;
  try {
    search.First(names, pattern, name);
  } catch (const OutOfMemory& out) {
    // Taking the block of matches fails, as the run does, with the search's place.
    std::exit(out.Where == FailPoint::DirectorySearch ? kErrorNoMemory : 3);
  }
  std::exit(0);
}

// The search keeps the names of the matches; when there is no memory for
// them, the run ends as for any memory request that cannot be met.
TEST(DirSearchMemory, NoMemoryForTheMatchesEndsTheRunWith203) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers need far more address space than the limit leaves";
#endif
  const recase_test::TempDir temp;
  constexpr int kFiles = 40000;  // their names take more than the margin above
  for (int i = 0; i < kFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%05d.ASM", i);
    const int fd = recase_test::OpenFd(temp / name, recase_test::OpenAs::Writing);
    ASSERT_GE(fd, 0) << name;
    recase_test::CloseFd(fd);
  }
  EXPECT_EXIT(SearchWithLittleMemory(temp.Path() + "/*.ASM"), testing::ExitedWithCode(203), "");
}

}  // namespace
}  // namespace recase
