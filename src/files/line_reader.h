// Reading the source in batches of 256 lines.
#pragma once

#include "common/short_string.h"
#include "common/text_input.h"

namespace recase {

// Starts reading SourceFile, just opened, from its first line.
void StartReading();

// The next line of the source: its first 255 characters into line, and
// where the rest of a longer one stands in the source into rest. False at the
// end of the source, leaving both as they were.
bool ReadNextLine(Line& line, LineOverflow& rest);

// The same line where the reader holds it, valid until the next call, or
// none at the end of the source.
const Line* NextLine(LineOverflow& rest);

// Whether the source read so far holds an LF that no CR stands before: a
// file with Linux line ends, which reads as long lines.
bool SourceHasLoneLf();

}  // namespace recase
