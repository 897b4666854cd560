#include "format/comment_block.h"

#include <cstring>
#include <string_view>

#include "common/console.h"
#include "common/constants.h"
#include "dictionary/find_substring.h"
#include "driver/command_line.h"
#include "files/line_reader.h"
#include "files/line_writer.h"
#include "format/line_state.h"
#include "format/progress.h"

namespace recase {
namespace {
constexpr std::string_view BLANK_CHARS = "\t ";
constexpr std::string_view kKeyword = kCommentUpper;
// Every non-empty line is searched for the keyword: its table is made once.
constexpr SkipTable kKeywordSkips = MakeSkipTable(kKeyword);

// The delimiter of the open block; 0 once the line that holds it is written.
unsigned char CommentDelimiter = 0;

bool IsBlank(unsigned char c) { return BLANK_CHARS.find(static_cast<char>(c)) != std::string_view::npos; }

// Whether the keyword found at Column is a directive: at the line's start or
// after a blank, with a blank after it and at least one character beyond.
bool IsDirective() {
  const std::size_t after = Column + kKeyword.size();  // 1-based, right after it
  if (UpperLine.size() < after + 1) return false;
  if (Column > 1 && !IsBlank(UpperLine[Column - 2])) return false;
  return IsBlank(UpperLine[after - 1]);
}

// The first character after the keyword that is not a blank, in its source
// case; false when there is none.
bool FindDelimiter(unsigned char& delimiter) {
  for (std::size_t i = Column + kKeyword.size(); i <= CurrentLine.size(); ++i) {
    if (!IsBlank(CurrentLine[i - 1])) {
      delimiter = CurrentLine[i - 1];
      return true;
    }
  }
  return false;
}

void ReportCommentError() {
  ConsoleLineEnd();
  ConsoleWrite(kCommentError);
  ConsoleWriteNumber(LineNumber);
  ConsoleLineEnd();
  ConsoleMoveTo(ProgressColumn, ConsoleRow());
  ConsoleWrite(kProcessingLine);
  ConsoleFlush();
}

void WriteBlockLine() {
  PutLine(CurrentLine);
  ShowLineNumber();
  ++LineNumber;
}
}  // namespace

bool HandleCommentBlock() {
  SetUpperCopy(UpperLine, CurrentLine);
  Column = FindSubstring(kKeyword, kKeywordSkips, UpperLine.View());
  if (Column == 0 || !IsDirective()) return false;
  if (!FindDelimiter(CommentDelimiter)) {
    ReportCommentError();
    return false;
  }

  const std::string_view spelling = LowerAll ? kCommentLower : kCommentUpper;
  std::memcpy(CurrentLine.data() + Column - 1, spelling.data(), spelling.size());
  WriteBlockLine();
  for (;;) {
    if (!ReadNextLine(CurrentLine)) return true;
    if (CommentDelimiter == 0) {
      // The block closed on the line before; this one is code.
      SetUpperCopy(UpperLine, CurrentLine);
      return false;
    }
    WriteBlockLine();
    if (CharPos(CommentDelimiter, CurrentLine) != 0) CommentDelimiter = 0;
  }
}

}  // namespace recase
