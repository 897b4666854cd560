// The run of a Linux mode: every file read whole, converted by the Linux
// line rules and written, replaced or reported as the mode says.
#pragma once

#include "dictionary/word_list.h"
#include "driver/long_options.h"

namespace recase {

// Converts the files of options, each with words (--words) or, when that is
// null, with its own list (RunLists), and gives the
// exit status: 0, 1 when --check or --diff found something to change, 2 when
// a file could not be read or written (the others are still done).
int RunLinuxMode(const LongOptions& options, const WordList* words);

}  // namespace recase
