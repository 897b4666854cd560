// The two batches of 256 line buffers, taken once for the whole run.
#pragma once

#include "common/constants.h"
#include "common/short_string.h"

namespace recase {

struct LineSlots {
  Line* Slot[kSlotCount + 1] = {};  // slots 1 to 256
};

extern LineSlots InputSlots;
extern LineSlots OutputSlots;

// Takes the 512 buffers: InputSlots from slot 1, then OutputSlots from slot 1.
void TakeLineSlots();

}  // namespace recase
