#include "dos/whole_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_input.h"
#include "support/word_list_fixture.h"

namespace recase {
namespace {

using conversion_fixture::TestList;

TEST(WholeLines, ConvertsUpToTheFirstLineThatMustGoTheUsualWay) {
  const std::string longest(kLineCapacity - 4, 'x');
  const struct {
    const char* Note;
    std::string Source;
    std::string Output;  // of the lines converted
    std::size_t Lines;
    CommentState Before = CommentState::Code;
  } cases[] = {
      {"all whole", "MOV AX\r\nADD AX,1\r\n\r\n", "mov ax\r\nadd ax,1\r\n\r\n", 3},
      {"a line that may open a block", "MOV AX\r\nCOMMENT *\r\nMOV AX\r\n", "mov ax\r\n", 1},
      {"a CR with no LF after it", "MOV AX\r\nMOV AX\rMOV AX\r\n", "mov ax\r\n", 1},
      {"255 characters", "MOV " + longest + "\r\n", "mov " + longest + "\r\n", 1},
      {"256 characters", "MOV AX\r\nMOV " + longest + "y\r\n", "mov ax\r\n", 1},
      {"the last line not whole", "MOV AX\r\nMOV AX", "mov ax\r\n", 1},
      {"its CR last", "MOV AX\r\nMOV AX\r", "mov ax\r\n", 1},
      {"a lone LF stands in its line", "MOV AX\nMOV AX\r\n", "mov ax\nmov ax\r\n", 1},
      // The lines of an open block pass as they stand, and the line after
      // the one that closes it is code again.
      {"in a block", "MOV AX\r\n* MOV AX\r\nMOV AX\r\n", "MOV AX\r\n* MOV AX\r\nmov ax\r\n", 3, CommentState::InBlock},
  };
  LinePass pass(TestList(), CaseRule::AsListed, kLineCapacity);
  for (const auto& c : cases) {
    std::vector<unsigned char> in(c.Source.begin(), c.Source.end());
    in.resize(in.size() + kTextBufferSlack);
    std::vector<unsigned char> out(in.size() + LinePass::kSlack);
    pass.Resume(c.Before, '*');
    const LineRun run = ConvertWholeLines(pass, in.data(), c.Source.size(), out.data());
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(run.Bytes)), c.Output) << c.Note;
    EXPECT_EQ(run.Lines, c.Lines) << c.Note;
  }
}

}  // namespace
}  // namespace recase
