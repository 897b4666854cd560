#include "dos/source_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace recase {
namespace {

TEST(SplitPath, DirectoryNameAndExtension) {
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
    const PathParts parts = SplitPath(c.Path);
    EXPECT_EQ(parts.Dir.View(), c.Dir) << c.Path;
    EXPECT_EQ(parts.Name.View(), c.Name) << c.Path;
    EXPECT_EQ(parts.Ext.View(), c.Ext) << c.Path;
  }
}

// Each parameter's matches in order, each with its output; a parameter or a
// search that has no further match yields nothing once, and the path found
// is stored back into its parameter.
TEST(SourceSearch, YieldsEachSourceWithItsOutputName) {
  recase_test::TempCurrentDir dir;
  for (const char* name : {"B.ASM", "A.ASM", "C.INC", "D.TXT"}) recase_test::WriteFile(name, "");
  std::filesystem::create_directory("SUB");
  recase_test::WriteFile("SUB/E.ASM", "");
  ParamString params_given[] = {ParamString("*"), ParamString("NONE"), ParamString("SUB/E"), ParamString("C.INC")};
  ParamBlockRecord params;
  params.Count = 4;
  for (int i = 0; i < 4; ++i) params.Items[i + 1] = &params_given[i];

  std::vector<std::string> yielded;
  HostNames names;
  SourceSearch search(params, names);
  while (search.Pending()) {
    FoundSource found;
    if (!search.Next(found)) {
      yielded.push_back("none");
      continue;
    }
    yielded.push_back(std::string(found.Path.View()) + " " + std::string(found.OutputName.View()) + " " +
                      std::string(params.CurrentItem()));
  }
  EXPECT_EQ(yielded, (std::vector<std::string>{"A.ASM A.FMT A.ASM", "B.ASM B.FMT B.ASM", "none", "none",
                                               "SUB/E.ASM E.FMT SUB/E.ASM", "none", "C.INC C.FMT C.INC", "none"}));
}

}  // namespace
}  // namespace recase
