// The run of --which-list: the word list each file would be converted with.
#pragma once

#include <string>

#include "modes/mode_run.h"

namespace recase {

// Writes "FILE: LIST" for each file of request (standard input when there
// is none; a directory stands for its sources), LIST being words (--words)
// where it is set, and gives the status: 0, or 2 when a file has no list or
// a directory cannot be read.
int RunWhichList(const ModeRequest& request, const std::string& words);

}  // namespace recase
