#include "modes/change_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace recase {
namespace {

TEST(ChangeList, OneLineForEachChangeAfterWhatOutHolds) {
  const struct {
    std::string File;
    std::vector<TextChange> Changes;
    std::string Lines;
  } rows[] = {
      {"a.asm", {}, ""},
      {"a.asm", {{1, 1, "mov", "MOV"}}, "a.asm:1:1: mov -> MOV\n"},
      {"dir/b c.ASM",
       {{9, 10, "Ax", "ax"}, {18446744073709551615ULL, 65536, "@DATA", "@data"}},
       "dir/b c.ASM:9:10: Ax -> ax\ndir/b c.ASM:18446744073709551615:65536: @DATA -> @data\n"},
      {"", {{7, 3, "abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST"}},
       ":7:3: abcdefghijklmnopqrst -> ABCDEFGHIJKLMNOPQRST\n"},
  };
  for (const auto& row : rows) {
    std::string out = "before\n";
    AppendChangeLines(out, row.File, row.Changes);
    EXPECT_EQ(out, "before\n" + row.Lines);
  }
}

}  // namespace
}  // namespace recase
