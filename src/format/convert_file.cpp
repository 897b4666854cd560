#include "format/convert_file.h"

#include "common/console.h"
#include "files/line_reader.h"
#include "files/line_writer.h"
#include "format/comment_block.h"
#include "format/line_pass.h"
#include "format/line_state.h"
#include "format/progress.h"

namespace recase {

void ConvertFile() {
  ShowProgressHeader();
  LineNumber = 1;
  while (ReadNextLine(CurrentLine)) {
    CodeOut.Clear();
    Tail.Clear();
    if (!CurrentLine.empty()) {
      if (HandleCommentBlock()) break;
      ScanLine();
    }
    // CodeOut is never longer than the code part, so the line stays whole.
    CodeOut.AppendPart(Tail, 1, kLineCapacity);
    PutLine(CodeOut);
    ShowLineNumber();
    ++LineNumber;
  }
  ConsoleLineEnd();
  FinishOutput();
}

}  // namespace recase
