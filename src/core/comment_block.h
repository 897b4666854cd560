// MASM COMMENT directives: where the keyword stands and which character
// closes the block it opens.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/case_rule.h"

namespace recase {

struct CommentDirective {
  enum Kind { None, Block, NoDelimiter } Found = None;
  std::size_t Keyword = 0;      // 1-based position of COMMENT in the line
  unsigned char Delimiter = 0;  // the first non-blank after it, in its source case
};

// The directive of a line, given the line and its UpperCopy. Only the first
// COMMENT of the line counts: at the line's start or after a blank, with a
// blank after it and at least one character beyond that.
CommentDirective FindCommentDirective(std::string_view line, std::string_view upper);

// How the keyword of a block is written under rule.
std::string_view CommentKeyword(CaseRule rule);

}  // namespace recase
