#include "files/line_reader.h"

#include "driver/run_end.h"
#include "files/line_slots.h"
#include "files/open_files.h"

namespace recase {

std::uint16_t InputIndex = 0;
std::uint16_t InputCount = 0;

namespace {
LineOverflow LastOverflow;

// Reads up to 256 lines into InputSlots. A failed read ends the run before
// any line of the batch is handed out.
void RefillBatch() {
  InputIndex = 1;
  InputCount = 0;
  while (InputCount < kSlotCount) {
    const auto next = static_cast<std::uint16_t>(InputCount + 1);
    int error = 0;
    const ReadResult result =
        ReadTextLine(*SourceText, *InputSlots.Slot[next], InputOverflow[next], error);
    if (result == ReadResult::Ended) break;
    if (result == ReadResult::Failed) FailRun(error, FailPoint::SourceRead);
    InputCount = next;
  }
}
}  // namespace

void StartReading() {
  InputIndex = 0;
  InputCount = 0;
  LastOverflow = LineOverflow{};
  StartTextInput(*SourceText, SourceFile);
}

bool ReadNextLine(Line& line) {
  ++InputIndex;
  if (InputIndex > InputCount) {
    RefillBatch();
    if (InputCount == 0) return false;
  }
  line = *InputSlots.Slot[InputIndex];
  LastOverflow = InputOverflow[InputIndex];
  return true;
}

LineOverflow TakeLastOverflow() {
  const LineOverflow overflow = LastOverflow;
  LastOverflow = LineOverflow{};
  return overflow;
}

}  // namespace recase
