/*
 * Checks how SplitPath cuts a path into directory, name and extension, with one table row per
 * path. The results come back in the shared DirPart, NamePart and ExtPart.
 */
#include "files/source_search.h"

#include <gtest/gtest.h>

#include <string>

namespace recase {
namespace {

TEST(SplitPath, DirectoryNameAndExtension) {
  // 71 characters, more than DirPart keeps: the row expects the first 67, with MAIN and .ASM still
  // found from the uncut path.
  const std::string deep = std::string(70, 'D') + "\\";
  const struct {
    std::string Path, Dir, Name, Ext;
  } cases[] = {
      {"TEST", "", "TEST", ""},
      {"TEST.INC", "", "TEST", ".INC"},
      {"TEST.", "", "TEST", "."},
      {"C:\\SRC\\MAIN", "C:\\SRC\\", "MAIN", ""},
      {"A:TEST", "A:", "TEST", ""},
      {"SRC.V2\\TEST", "SRC.V2\\", "TEST", ""},  // a dot in the directory is no extension
      {"SRC.V2/TEST", "SRC.V2/", "TEST", ""},    // '/' separates as '\' does
      {"../x/*.inc", "../x/", "*", ".inc"},
      {"LONGFILENAME.ASM", "", "LONGFILE", ".ASM"},  // the parts are found before the cut
      {"X.ABCDEF", "", "X", ".ABC"},
      {"A.B.C", "", "A", ".B.C"},
      {".ASM", "", "", ".ASM"},
      {"SRC\\", "SRC\\", "", ""},
      {deep + "MAIN.ASM", deep.substr(0, 67), "MAIN", ".ASM"},
  };
  for (const auto& c : cases) {
    // Overwrites the three shared parts, so they are compared before the next row is split.
    SplitPath(c.Path);
    EXPECT_EQ(DirPart.View(), c.Dir) << c.Path;
    EXPECT_EQ(NamePart.View(), c.Name) << c.Path;
    EXPECT_EQ(ExtPart.View(), c.Ext) << c.Path;
  }
}

}  // namespace
}  // namespace recase
