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

// The characters that carry a token on once it has begun: TOKEN_CHARS but
// '.', which only begins one. Tested, like TOKEN_CHARS, on UpperLine: for
// membership UpperCopy agrees on every byte with raising 'a' to 'z' alone.
struct GoesOnTable {
  bool GoesOn[256] = {};
  constexpr GoesOnTable() {
    for (char c : TOKEN_CHARS)
      if (c != '.') GoesOn[static_cast<unsigned char>(c)] = true;
  }
};
constexpr GoesOnTable kGoesOnTable{};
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
  const std::size_t n = CurrentLine.size();
  const unsigned char* upper = UpperLine.data();
  std::size_t end = start - 1;  // 0-based: the first character after the token
  if (end < n && IsTokenChar(upper[end])) {
    ++end;
    while (end < n && kGoesOnTable.GoesOn[upper[end]]) ++end;
  }
  Column = static_cast<std::uint16_t>(end + 1);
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
  const std::size_t n = CurrentLine.size();
  const unsigned char* upper = UpperLine.data();
  Column = 1;
  while (Column <= n) {
    if (IsTokenChar(upper[Column - 1])) {
      ScanToken();
      continue;
    }
    // A run of other characters goes over whole, from the source line: its
    // upper-case copy would change '{' to '['.
    std::size_t end = Column;  // 0-based: the first character after the run
    while (end < n && !IsTokenChar(upper[end])) ++end;
    CodeOut.Append(CurrentLine.Sub(Column, end + 1 - Column));
    Column = static_cast<std::uint16_t>(end + 1);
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
