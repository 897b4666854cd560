#include "platform/console.h"

#include <cstdint>
#include <cstring>

#include "base/constants.h"
#include "base/short_string.h"
#include "platform/interrupt.h"
#include "platform/process_end.h"

namespace recase {
namespace {

constexpr const char* kInterrupted = "^C";
constexpr unsigned kDefaultWidth = 80;
constexpr unsigned kScreenRows = 25;
constexpr std::size_t kBufferSize = kConsoleBufferSize;
constexpr std::size_t kShortWrite = 16;
// A flush that comes sooner than this after the last write is held back.
constexpr long kCoalesceNanoseconds = 20'000'000;

int ScreenFd = kStandardErrorFd;
unsigned Width = kDefaultWidth;
unsigned Column = 1;
unsigned Row = 1;
char Buffer[kBufferSize];
std::size_t Buffered = 0;
long long LastWrite = 0;
bool Broken = false;

// Writes the buffer; the error number on failure, 0 on success.
int WriteBuffer() {
  std::size_t done = 0;
  while (done < Buffered) {
    std::size_t written = 0;
    if (int error = WriteScreen(ScreenFd, Buffer + done, Buffered - done, written)) {
      Buffered = 0;
      Broken = true;
      return error;
    }
    done += written;
  }
  Buffered = 0;
  LastWrite = ScreenClock();
  return 0;
}

void WriteOrFail() {
  if (int error = WriteBuffer()) FailRun(error, FailPoint::ConsoleWrite);
}

void Put(unsigned char c) {
  if (Buffered == kBufferSize) WriteOrFail();
  Buffer[Buffered++] = static_cast<char>(c);
}

void NextRow() {
  Column = 1;
  if (Row < kScreenRows) ++Row;
}

// The backspaces among n bytes, eight bytes at a time: a byte of x is 0
// exactly where its high bit stays clear in ((x & 0x7F) + 0x7F) | x.
unsigned CountBackspaces(const unsigned char* bytes, std::size_t n) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
  constexpr std::uint64_t kLow7 = kEveryByte * 0x7F;
  unsigned count = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    const std::uint64_t x = word ^ (kEveryByte * kBackspace);
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x) & (kEveryByte << 7);
    // One bit per backspace, each at the top of its byte: a multiplication
    // adds them all up into the top byte.
    count += static_cast<unsigned>(((zero >> 7) * kEveryByte) >> 56);
  }
  for (; i < n; ++i) count += bytes[i] == kBackspace;
  return count;
}

// Moves the cursor over bytes just buffered.
void Track(const unsigned char* bytes, std::size_t n) {
  // Where the text can reach neither the last column nor the first, each
  // byte moves the cursor one column right and each backspace one left.
  if (Column > n && Column + n <= Width) {
    Column = static_cast<unsigned>(Column + n - 2 * CountBackspaces(bytes, n));
    return;
  }
  unsigned column = Column, row = Row;
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i] == kBackspace) {
      column -= column > 1;
    } else if (++column > Width) {
      column = 1;
      row += row < kScreenRows;
    }
  }
  Column = column;
  Row = row;
}

void PutTracked(unsigned char c) {
  Put(c);
  if (c == kBackspace) {
    if (Column > 1) --Column;
  } else if (++Column > Width) {
    NextRow();
  }
}
}  // namespace

void ConsoleStart() {
  if (unsigned width = ScreenWidth(ScreenFd)) Width = width;
  Column = 1;
  Row = 1;
  // The buffer is taken now, as all memory is: a long run fills it.
  std::memset(Buffer, 0, sizeof Buffer);
}

void ConsoleUseDescriptor(int fd, unsigned width) {
  ScreenFd = fd;
  Width = width;
  Column = 1;
  Row = 1;
  Buffered = 0;
  Broken = false;
}

void ConsoleUseScreen() { ConsoleUseDescriptor(kStandardErrorFd, kDefaultWidth); }

void ConsoleWrite(std::string_view text) {
  // The bytes go to the buffer in blocks; the cursor follows them byte by byte.
  const char* bytes = text.data();
  std::size_t left = text.size();
  while (left != 0) {
    if (Buffered == kBufferSize) WriteOrFail();
    const std::size_t room = kBufferSize - Buffered;
    const std::size_t take = left < room ? left : room;
    const auto* from = reinterpret_cast<const unsigned char*>(bytes);
    detail::CopyBytes<kBufferSize>(reinterpret_cast<unsigned char*>(Buffer) + Buffered, from, take);
    Buffered += take;
    Track(from, take);
    bytes += take;
    left -= take;
  }
  ActOnInterrupt();
}

void ConsoleWriteAndBack(std::string_view text) {
  const std::size_t n = text.size();
  // Within the row, the characters never wrap and the backspaces take the
  // cursor back over them.
  if (n > kShortWrite || n >= kBufferSize - Buffered || Column + n / 2 > Width) {
    ConsoleWrite(text);
    return;
  }
  detail::CopyBytes<kShortWrite>(reinterpret_cast<unsigned char*>(Buffer) + Buffered,
                                 reinterpret_cast<const unsigned char*>(text.data()), n);
  Buffered += n;
  ActOnInterrupt();
}

void ConsoleWriteChar(unsigned char c) {
  PutTracked(c);
  ActOnInterrupt();
}

void ConsoleWriteNumber(unsigned value) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) PutTracked(static_cast<unsigned char>(digits[--n]));
  ActOnInterrupt();
}

void ConsoleLineEnd() {
  Put(kCR);
  Put(kLF);
  NextRow();
  ActOnInterrupt();
}

void ConsoleFlush() {
  if (Buffered != 0 && ScreenClock() - LastWrite >= kCoalesceNanoseconds) WriteOrFail();
}

int ConsoleFlushAll() {
  if (Broken) return 0;  // already reported
  return WriteBuffer();
}

unsigned ConsoleColumn() { return Column; }
unsigned ConsoleRow() { return Row; }

void ConsoleMoveTo(unsigned column, unsigned row) {
  if (row != Row || column < 1 || column > Width) return;
  Put(kCR);
  Column = 1;
  while (Column < column) PutTracked(' ');
  ActOnInterrupt();
}

void ActOnInterrupt() {
  if (!TakeInterrupt()) return;
  for (const char* c = kInterrupted; *c != '\0'; ++c) Put(static_cast<unsigned char>(*c));
  Put(kCR);
  Put(kLF);
  NextRow();
  EndRun(kStatusInterrupted);
}

}  // namespace recase
