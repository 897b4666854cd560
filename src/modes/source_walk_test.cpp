/*
 * Builds small directory trees in a temporary directory, runs WalkSources over them and compares
 * the whole result, order included. Each test writes its files first, then passes the paths
 * through Walked, which flattens each source and its error into one string. One test covers which
 * names are taken and how given paths stand, the other covers symbolic links.
 */
#include "modes/source_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace recase {
namespace {

// The temporary root is replaced by ROOT so that the expected lists can be written out. A path
// outside it, such as "-", stays as it is, and an error follows its path in parentheses.
std::vector<std::string> Walked(const std::vector<std::string>& paths, const std::string& root) {
  std::vector<std::string> found;
  for (const WalkedSource& source : WalkSources(paths)) {
    std::string path = source.Path;
    if (path.compare(0, root.size(), root) == 0) path = "ROOT" + path.substr(root.size());
    found.push_back(path + (source.Error.empty() ? "" : " (" + source.Error + ")"));
  }
  return found;
}

TEST(WalkSources, DirectoriesGiveTheirSourcesInOrder) {
  recase_test::TempDir dir;
  const std::string root = dir.Path();
  // A parent stands before its children here, since create_directory makes one level only.
  for (const char* sub : {"src", "src/lib", "src/.git", "src/B"}) std::filesystem::create_directory(dir / sub);
  for (const char* name : {"src/b.asm", "src/a.ASM", "src/c.Inc", "src/notes.txt", "src/x.asm.bak", "src/.hidden.asm",
                           "src/.git/o.asm", "src/lib/z.inc", "src/B/m.asm", "src/asm", "src/.asm", "src/io.MAC", "src/lib/y.mac",
                           "src/mac", "src/x.macro"})
    ASSERT_TRUE(recase_test::WriteFile(dir / name, "mov\n"));
  std::filesystem::create_directory(dir / "src/dir.asm");  // a directory, walked as any other

  // Byte order puts capitals first: B (0x42) comes before a (0x61), so the directory B is walked
  // before a.ASM.
  EXPECT_EQ(Walked({root + "/src"}, root),
            (std::vector<std::string>{"ROOT/src/B/m.asm", "ROOT/src/a.ASM", "ROOT/src/b.asm", "ROOT/src/c.Inc",
                                      "ROOT/src/io.MAC", "ROOT/src/lib/y.mac", "ROOT/src/lib/z.inc"}));
  // Other paths stand as given, in the order given; a slash at the end changes nothing.
  EXPECT_EQ(Walked({root + "/src/notes.txt", root + "/src/lib/", "-", root + "/none.asm"}, root),
            (std::vector<std::string>{"ROOT/src/notes.txt", "ROOT/src/lib/y.mac", "ROOT/src/lib/z.inc", "-",
                                      "ROOT/none.asm"}));
}

TEST(WalkSources, LinksToFilesAreTakenAndLinksToDirectoriesNotFollowed) {
  recase_test::TempDir dir;
  const std::string root = dir.Path();
  std::filesystem::create_directories(dir / "src/lib");
  for (const char* name : {"src/b.asm", "src/lib/z.inc"}) ASSERT_TRUE(recase_test::WriteFile(dir / name, "mov\n"));
  std::error_code error;
  std::filesystem::create_directory_symlink(dir / "src/lib", dir / "src/link", error);  // not followed
  // The first link is the probe: the calls below take no error code and would throw where links
  // are refused.
  if (error) GTEST_SKIP() << "this host makes no symbolic links here: " << error.message();
  std::filesystem::create_symlink(dir / "src/b.asm", dir / "src/to_b.asm");  // a file: taken
  // A link to nothing is still listed, with its error, and the walk goes on to lib and to_b.asm.
  std::filesystem::create_symlink(dir / "nowhere", dir / "src/gone.asm");

  EXPECT_EQ(Walked({root + "/src"}, root),
            (std::vector<std::string>{"ROOT/src/b.asm", "ROOT/src/gone.asm (No such file or directory)",
                                      "ROOT/src/lib/z.inc", "ROOT/src/to_b.asm"}));
}

}  // namespace
}  // namespace recase
