#include "format/line_pass.h"

#include <bit>
#include <cstdint>
#include <cstring>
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

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// The high bit of every byte of word that is 0; bits above the lowest such
// byte may be set wrongly, so only the lowest counts.
std::uint64_t ZeroBytes(std::uint64_t word) {
  return (word - kEveryByte) & ~word & (kEveryByte << 7);
}

// 0-based position of the first tail character of the line, or its length.
std::size_t FindTailStart(const Line& line) {
  const std::size_t n = line.size();
  std::size_t at = 0;
  // Eight characters at a time while they lie within the line.
  for (; at + 8 <= n; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + at, sizeof word);
    const std::uint64_t hits = ZeroBytes(word ^ (kEveryByte * ';')) |
                               ZeroBytes(word ^ (kEveryByte * '\'')) |
                               ZeroBytes(word ^ (kEveryByte * '"'));
    if (hits != 0) {
      // The characters stand in memory order: the lowest byte comes first.
      if constexpr (std::endian::native == std::endian::little)
        return at + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
      else
        break;
    }
  }
  while (at < n && !kTailTable.Starts[line[at]]) ++at;
  return at;
}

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
  const std::size_t at = FindTailStart(CurrentLine);
  Column = at == CurrentLine.size() ? 0 : static_cast<std::uint16_t>(at + 1);
  if (Column == 0) return;
  Tail.AssignPart(CurrentLine, Column, kLineCapacity);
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
    CodeOut.AppendPart(CurrentLine, start, length);
    return;
  }
  Token.AssignPart(CurrentLine, start, length);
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
    CodeOut.AppendPart(CurrentLine, Column, end + 1 - Column);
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
