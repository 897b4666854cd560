#include "modes/binary_file.h"

#include <gtest/gtest.h>

#include <string>

namespace recase {
namespace {

TEST(IsBinaryFile, ANulFollowedByAnotherByteInTheFirstBlock) {
  using namespace std::string_literals;
  const std::string block(kBinaryTestSize - 1, 'x');
  const struct {
    const char* Note;
    std::string Bytes;
    bool Binary;
  } cases[] = {
      {"empty", "", false},
      {"text", "mov ax,1\r\n", false},
      {"padded to a record", "mov ax\r\n\x1a"s + std::string(100, '\0'), false},
      {"a NUL at the very end", "mov\0"s, false},
      {"an ELF header", "\x7f" "ELF\2\1\1\0\0\0\0\0\0\0\0\0\2\0\x3e\0"s, true},
      {"a NUL in the middle", "mov\0ax\r\n"s, true},
      {"NULs, then text", "\0\0\0mov"s, true},
      {"NULs, then Ctrl-Z", "mov\r\n\0\0\x1a"s, true},
      // The NUL is the block's last byte: what follows it is not looked at.
      {"the pair crosses the block's end", block + "\0x"s, false},
      {"the pair ends the block", block.substr(1) + "\0x"s, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBinaryFile(c.Bytes), c.Binary) << c.Note;
}

}  // namespace
}  // namespace recase
