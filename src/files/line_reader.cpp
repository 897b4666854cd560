#include "files/line_reader.h"

#include "common/memory.h"
#include "common/process_end.h"

namespace recase {

LineReader::LineReader() : in_(TakeBlock<TextInput>(FailPoint::RunBuffers)) {}

void LineReader::Start(int fd) { StartTextInput(*in_, fd); }

bool LineReader::ReadLine(Line& line, LineOverflow& rest) {
  int error = 0;
  const ReadResult result = ReadTextLine(*in_, line, rest, error);
  if (result == ReadResult::Failed) FailRun(error, FailPoint::SourceRead);
  return result == ReadResult::GotLine;
}

}  // namespace recase
