// The run of --which-list: the word list each file would be converted with.
#pragma once

#include "driver/long_options.h"

namespace recase {

// Writes "FILE: LIST" for each file of options (standard input when there
// is none; a directory stands for its sources) and gives the status: 0, or
// 2 when a file has no list or a directory cannot be read.
int RunWhichList(const LongOptions& options);

}  // namespace recase
