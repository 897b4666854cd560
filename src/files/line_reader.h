// Reading the source in batches of 256 lines.
#pragma once

#include <cstdint>

#include "common/short_string.h"
#include "common/text_input.h"

namespace recase {

extern std::uint16_t InputIndex;  // the slot handed out last; 0 before the first line
extern std::uint16_t InputCount;  // the lines that the last refill put into InputSlots

// Starts reading SourceFile, just opened, from its first line.
void StartReading();

// The next line of the source (at most 255 characters); false at its end,
// leaving line as it was.
bool ReadNextLine(Line& line);

// The characters past the 255th of the line handed out last, once: a second
// call gives none until the next line is read.
LineOverflow TakeLastOverflow();

}  // namespace recase
