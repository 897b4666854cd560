#include "base/error_message.h"

#include <gtest/gtest.h>

#include <string>

namespace recase {
namespace {

TEST(ErrorMessage, NamesTheFileSoThatTheLineCannotBeForged) {
  const struct {
    std::string File, Reason, Message;
  } cases[] = {
      {"src/a.asm", "Permission denied", "recase: src/a.asm: Permission denied\n"},
      {"my src\\a b.asm", "Is a directory", "recase: my src\\a b.asm: Is a directory\n"},
      // A line end in the name would start a message of its own.
      {"a\nrecase: b.asm", "x", "recase: \"a\\nrecase: b.asm\": x\n"},
      {"", "", "recase: : \n"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileErrorMessage(c.File, c.Reason), c.Message) << c.File;
}

}  // namespace
}  // namespace recase
