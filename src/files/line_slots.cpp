#include "files/line_slots.h"

#include "common/memory.h"

namespace recase {

LineSlots InputSlots;
LineSlots OutputSlots;
LineOverflow* InputOverflow = nullptr;
LineOverflow* OutputOverflow = nullptr;
TextInput* SourceText = nullptr;
unsigned char* OutputBuffer = nullptr;

void TakeLineSlots() {
  for (std::size_t i = 1; i <= kSlotCount; ++i)
    InputSlots.Slot[i] = TakeBlock<Line>(FailPoint::LineSlots);
  for (std::size_t i = 1; i <= kSlotCount; ++i)
    OutputSlots.Slot[i] = TakeBlock<Line>(FailPoint::LineSlots);
  InputOverflow = TakeArray<LineOverflow>(kSlotCount + 1, FailPoint::LineSlots);
  OutputOverflow = TakeArray<LineOverflow>(kSlotCount + 1, FailPoint::LineSlots);
  SourceText = TakeBlock<TextInput>(FailPoint::LineSlots);
  OutputBuffer = TakeArray<unsigned char>(kOutputBufferSize, FailPoint::LineSlots);
}

}  // namespace recase
