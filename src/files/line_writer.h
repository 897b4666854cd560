// Writing converted lines in batches of 256, and finishing an output.
#pragma once

#include <cstdint>

#include "common/short_string.h"

namespace recase {

extern std::uint16_t OutputCount;  // the lines queued in OutputSlots

// Starts the output of OutputFile, just created.
void StartWriting();

// Queues a copy of line, with the characters past the 255th of the line read
// last; the 257th line writes the 256 queued before it. A failed write shows
// "File Write Error" and ends the run with its error number.
void PutLine(const Line& line);

// Writes what is queued and the closing Ctrl-Z, and closes both files.
void FinishOutput();

}  // namespace recase
