#include "format/line_pass.h"

#include <string_view>

#include "dictionary/word_lookup.h"
#include "format/line_state.h"

namespace recase {
namespace {
// Any of them starts the tail; quote marks are never paired.
constexpr std::string_view TAIL_CHARS = ";'\"";

struct TailTable {
  bool Starts[256] = {};
  constexpr TailTable() {
    for (char c : TAIL_CHARS) Starts[static_cast<unsigned char>(c)] = true;
  }
};
constexpr TailTable kTailTable{};

// ScanToken tests the source character itself: only 'a' to 'z' are raised.
// For membership in TOKEN_CHARS this agrees with UpperCopy on every byte.
unsigned char PlainUpper(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 0x20) : c;
}
}  // namespace

void SplitTail() {
  // One pass with a table: find_first_of would search the three characters
  // anew for every character of the line.
  std::size_t at = 0;
  while (at < CurrentLine.size() && !kTailTable.Starts[CurrentLine[at]]) ++at;
  Column = at == CurrentLine.size() ? 0 : static_cast<std::uint16_t>(at + 1);
  if (Column == 0) return;
  Tail.Assign(CurrentLine.Sub(Column, kLineCapacity));
  CurrentLine.CutFrom(Column);
}

void ScanToken() {
  const std::size_t start = Column;
  while (Column <= CurrentLine.size()) {
    unsigned char c = PlainUpper(CurrentLine[Column - 1]);
    if (!IsTokenChar(c) || (c == '.' && Column > start)) break;
    ++Column;
  }
  const std::size_t length = Column - start;
  if (length > Token.kCapacity) {
    CodeOut.Append(CurrentLine.Sub(start, length));
    return;
  }
  Token.Assign(CurrentLine.Sub(start, length));
  LookupToken(Token, CodeOut);
}

void ScanLine() {
  if (!CurrentLine.empty()) SplitTail();
  Column = 1;
  while (Column <= CurrentLine.size()) {
    if (IsTokenChar(UpperLine[Column - 1])) {
      ScanToken();
    } else {
      // From the source line: its upper-case copy would change '{' to '['.
      CodeOut.Append(CurrentLine[Column - 1]);
      ++Column;
    }
  }
}

Line ConvertLine(const Line& source) {
  CurrentLine = source;
  CodeOut.Clear();
  Tail.Clear();
  if (!CurrentLine.empty()) {
    UpperLine = UpperCopy(CurrentLine);
    ScanLine();
  }
  CodeOut.Append(Tail.View());
  return CodeOut;
}

}  // namespace recase
