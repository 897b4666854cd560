#include "modes/change_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace recase {
namespace {

TEST(ChangeList, OneLineForEachChange) {
  const struct {
    std::string File;
    std::vector<TextChange> Changes;
    std::string Lines;
  } rows[] = {
      {"a.asm", {{1, 1, "mov", "MOV"}}, "a.asm:1:1: mov -> MOV\n"},
      {"dir/b c.ASM",
       {{9, 10, "Ax", "ax"}, {18446744073709551615ULL, 65536, "@DATA", "@data"}},
       "dir/b c.ASM:9:10: Ax -> ax\ndir/b c.ASM:18446744073709551615:65536: "
       "@DATA -> @data\n"},
      {"",
       {{7, 3, "abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST"}},
       ":7:3: abcdefghijklmnopqrst -> ABCDEFGHIJKLMNOPQRST\n"},
      // Every length a word is copied by, and the numbers where a digit is
      // added.
      {"src/sixteen-chars/and/more.asm",
       {{99, 100, "a", "A"},
        {100, 101, "Dword", "DWORD"},
        {1000, 999, "Assume", "ASSUME"},
        {10, 1, "Codeview", "CODEVIEW"},
        {0, 12345, "Sixteen_letters_", "SIXTEEN_LETTERS_"}},
       "src/sixteen-chars/and/more.asm:99:100: a -> A\n"
       "src/sixteen-chars/and/more.asm:100:101: Dword -> DWORD\n"
       "src/sixteen-chars/and/more.asm:1000:999: Assume -> ASSUME\n"
       "src/sixteen-chars/and/more.asm:10:1: Codeview -> CODEVIEW\n"
       "src/sixteen-chars/and/more.asm:0:12345: Sixteen_letters_ -> "
       "SIXTEEN_LETTERS_\n"},
      // After the long lines above, the same buffer gives only these.
      {"k.asm", {{2, 5, "Ah", "ah"}}, "k.asm:2:5: Ah -> ah\n"},
      {"k.asm", {}, ""},
  };
  ChangeLines lines;
  for (const auto& row : rows) EXPECT_EQ(lines.Of(row.File, row.Changes), row.Lines);
}

}  // namespace
}  // namespace recase
