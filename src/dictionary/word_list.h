// The word list RECASE.DAT, held as two parallel chains of lines.
#pragma once

#include <string>
#include <vector>

#include "common/short_string.h"

namespace recase {

struct WordNode {
  ShortString<kLineCapacity> Line;
  WordNode* Next = nullptr;  // none in the end node
};

using WordList = WordNode*;

extern WordList WrittenList;  // the lines as the file writes them
extern WordList UpperList;    // their UpperCopy, node for node

// Loads the list that LocateWordList finds, or ends the run with status 1
// and the DOS program's message when there is none or it cannot be read.
void LoadWordList();
// The same with the places after the current directory given.
void LoadWordListSearching(const std::vector<std::string>& fallbacks);
// Loads the list at path (--words), or ends the run with status 1 and
// "recase: PATH: reason".
void LoadNamedWordList(const std::string& path);
// Where the loaded list was found.
const std::string& LoadedWordListPath();

}  // namespace recase
