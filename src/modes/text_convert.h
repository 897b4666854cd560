// Converting a whole text by the modes' line rules, through the line pass:
// a line ends at LF, CR LF or a lone CR and keeps its own ending, a last line
// may have none, and every other byte (a Ctrl-Z too) is a character. Lines
// of any length are converted whole, so the text keeps its length and
// changes in letter case only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_pass.h"

namespace recase {

// One respelled word of the text: views into the text as it was and as it
// is now, which last as long as both do unchanged.
struct TextChange {
  std::size_t Line = 0;    // from 1
  std::size_t Column = 0;  // from 1, in bytes
  std::string_view Was;
  std::string_view Now;
};

struct ConvertedText {
  std::string Text;
  std::vector<TextChange> Changes;         // filled when asked for; Now is in Text
  std::vector<std::size_t> CommentErrors;  // lines of a COMMENT without a delimiter
};

// Converts text from its first line, outside any COMMENT block.
void ConvertText(LinePass& pass, std::string_view text, bool list_changes, ConvertedText& converted);

}  // namespace recase
