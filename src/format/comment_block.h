// MASM COMMENT blocks: the directive, its delimiter, and the block written
// through unchanged but for the case of the keyword.
#pragma once

namespace recase {

// The COMMENT step of a non-empty CurrentLine. Makes UpperLine; when the line
// opens a block, writes the whole block and leaves the line after it in
// CurrentLine (with its UpperLine), LineNumber counting along. A COMMENT
// without a delimiter is reported and the line left as it was. True when the
// source ended inside the block: nothing is left to convert.
bool HandleCommentBlock();

}  // namespace recase
