// The pass over one line: the tail is split off and the code part is cut
// into tokens, each respelled through the word list.
#pragma once

#include "common/short_string.h"

namespace recase {

// Moves everything from the first ; ' or " of CurrentLine into Tail, which
// must be empty, and leaves the code part in CurrentLine.
void SplitTail();

// Takes the token that starts at Column (a token character) into Token,
// moves Column past it and appends its spelling to CodeOut. A token longer
// than Token holds is appended as it stands, which is what the lookup does
// with every token of 20 or more characters.
void ScanToken();

// Splits CurrentLine and rebuilds its code part in CodeOut, with the tail
// left in Tail. UpperLine must be the UpperCopy of CurrentLine, and CodeOut
// and Tail empty.
void ScanLine();

// The line as the pass writes it when it opens no COMMENT block.
Line ConvertLine(const Line& source);

}  // namespace recase
