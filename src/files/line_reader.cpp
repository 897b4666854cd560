#include "files/line_reader.h"

#include "common/process_end.h"
#include "files/line_slots.h"
#include "files/open_files.h"

namespace recase {

namespace {
std::uint16_t InputIndex = 0;  // the slot handed out last; 0 before the first line
std::uint16_t InputCount = 0;  // the lines that the last refill put into InputSlots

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
  StartTextInput(*SourceText, SourceFile);
}

bool ReadNextLine(Line& line, LineOverflow& rest) {
  ++InputIndex;
  if (InputIndex > InputCount) {
    RefillBatch();
    if (InputCount == 0) return false;
  }
  line = *InputSlots.Slot[InputIndex];
  rest = InputOverflow[InputIndex];
  return true;
}

SourceBlock UnreadSourceBytes() {
  TextInput& in = *SourceText;
  return {in.Buffer + in.Pos, in.Buffer + in.End};
}

void TakeSourceBytes(std::size_t n) { SourceText->Pos += n; }

bool ReadOneLine(Line& line, LineOverflow& rest) {
  int error = 0;
  const ReadResult result = ReadTextLine(*SourceText, line, rest, error);
  if (result == ReadResult::Failed) FailRun(error, FailPoint::SourceRead);
  return result == ReadResult::GotLine;
}

bool SourceHasLoneLf() { return SourceText->LoneLf; }

}  // namespace recase
