// Writing converted lines in batches of 256, and finishing an output.
#pragma once

#include <string_view>

#include "common/text_input.h"

namespace recase {

// Starts the output of OutputFile, just created.
void StartWriting();

// Queues a copy of line (its first 255 characters) followed by rest, the
// characters of a longer source line that are copied from the source as they
// stand; the 257th line writes the 256 queued before it. A failed write shows
// "File Write Error" and ends the run with its error number.
void PutLine(std::string_view line, const LineOverflow& rest);

// The same without the queue, after what it holds: the line with its rest
// and its line end go to the output now.
void PutLineNow(std::string_view line, const LineOverflow& rest);

// Where the next n bytes of the output go in the buffer, for a caller that
// puts them there itself, with reach bytes after them that it may write
// over; none when the buffer has less room left. They count once
// TakeOutputRoom(n) is called, after what PutLine queued.
unsigned char* OutputRoom(std::size_t n, std::size_t reach);
void TakeOutputRoom(std::size_t n);

// Writes what is queued and the closing Ctrl-Z, and closes both files.
void FinishOutput();

}  // namespace recase
