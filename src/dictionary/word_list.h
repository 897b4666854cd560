// The word list RECASE.DAT, held as two parallel chains of lines.
#pragma once

#include "common/short_string.h"

namespace recase {

struct WordNode {
  ShortString<kLineCapacity> Line;
  WordNode* Next = nullptr;  // none in the end node
};

using WordList = WordNode*;

extern WordList WrittenList;  // the lines as the file writes them
extern WordList UpperList;    // their UpperCopy, node for node

// Loads RECASE.DAT from the current directory, or ends the run with status 1.
void LoadWordList();

}  // namespace recase
