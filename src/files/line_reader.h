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

// The unread bytes of the source's current block, for a caller that takes
// whole lines there itself; the kTextBufferSlack bytes from End on may be
// read. Empty once the block is used up.
struct SourceBlock {
  const unsigned char* Begin = nullptr;
  const unsigned char* End = nullptr;
};
SourceBlock UnreadSourceBytes();
// The first n unread bytes have been taken.
void TakeSourceBytes(std::size_t n);

// The next line alone, without the batch: for a caller that takes the
// bytes of the block itself, never mixed with NextLine on one source. A
// failed read ends the run.
bool ReadOneLine(Line& line, LineOverflow& rest);

// Whether the source read so far holds an LF that no CR stands before: a
// file with Linux line ends, which reads as long lines.
bool SourceHasLoneLf();

}  // namespace recase
