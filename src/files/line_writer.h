// Writing converted lines in batches of 256, and finishing an output.
#pragma once

#include "common/short_string.h"

namespace recase {

// Queues a copy of line; the 257th line writes the 256 queued before it.
void PutLine(const Line& line);

// Writes what is queued and the closing Ctrl-Z, and closes both files.
void FinishOutput();

}  // namespace recase
