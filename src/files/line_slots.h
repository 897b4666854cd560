// The two batches of 256 line buffers, taken once for the whole run.
#pragma once

#include "common/constants.h"
#include "common/short_string.h"
#include "common/text_input.h"

namespace recase {

struct LineSlots {
  Line* Slot[kSlotCount + 1] = {};  // slots 1 to 256
};

extern LineSlots InputSlots;
extern LineSlots OutputSlots;

// Beside each slot, where the characters of its line past the 255th stand in
// the source: entries 1 to 256.
extern LineOverflow* InputOverflow;
extern LineOverflow* OutputOverflow;

extern TextInput* SourceText;        // the reader's block of the source
extern unsigned char* OutputBuffer;  // kOutputBufferSize bytes on their way to the output

// Takes the 512 buffers: InputSlots from slot 1, then OutputSlots from slot 1;
// then the overflow records and the two I/O buffers.
void TakeLineSlots();

}  // namespace recase
