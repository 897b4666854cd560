#include "files/line_writer.h"

#include <algorithm>
#include <cstring>

#include "common/console.h"
#include "common/host_files.h"
#include "common/process_end.h"
#include "files/line_slots.h"
#include "files/open_files.h"

namespace recase {

namespace {
std::uint16_t OutputCount = 0;  // the lines queued in OutputSlots
constexpr unsigned char kLineEnd[] = {kCR, kLF};

std::size_t Buffered = 0;  // bytes of OutputBuffer not yet written

[[noreturn]] void ReportWriteError(int error) {
  ConsoleWrite(kFileWriteError);
  ConsoleLineEnd();
  EndRun(error);
}

bool EmptyBuffer(int& error) {
  const bool written = WriteBytes(OutputFile, OutputBuffer, Buffered, error);
  Buffered = 0;
  return written;
}

// The buffer goes to the file as soon as it is full, so a failure is noticed
// by the write that fills it.
void EmptyFullBuffer() {
  int error = 0;
  if (Buffered == kOutputBufferSize && !EmptyBuffer(error)) ReportWriteError(error);
}

void PutBytes(const unsigned char* bytes, std::size_t n) {
  while (n != 0) {
    const std::size_t take = std::min(n, kOutputBufferSize - Buffered);
    std::memcpy(OutputBuffer + Buffered, bytes, take);
    Buffered += take;
    bytes += take;
    n -= take;
    EmptyFullBuffer();
  }
}

// Copies the characters of a line past its 255th from the source, through
// the buffer, so that a line of any length takes no more memory.
void PutOverflow(const LineOverflow& overflow) {
  std::uint64_t offset = overflow.Offset;
  std::uint64_t left = overflow.Length;
  while (left != 0) {
    const auto want =
        static_cast<std::size_t>(std::min<std::uint64_t>(left, kOutputBufferSize - Buffered));
    int error = 0;
    const long n = ReadBytesAt(SourceFile, OutputBuffer + Buffered, want, offset, error);
    if (n < 0) FailRun(error, FailPoint::SourceRead);
    if (n == 0) FailRun(kErrorDiskRead, FailPoint::SourceRead);  // the source has shrunk
    Buffered += static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
    left -= static_cast<std::uint64_t>(n);
    EmptyFullBuffer();
  }
}

void WriteSlot(std::size_t i) {
  const Line& line = *OutputSlots.Slot[i];
  // Mostly the line and its end leave the buffer short of full: then they
  // go in at once, and nothing is written yet.
  if (Buffered + line.size() + sizeof kLineEnd < kOutputBufferSize &&
      OutputOverflow[i].Length == 0) {
    unsigned char* to = OutputBuffer + Buffered;
    detail::CopyBytes<kLineCapacity>(to, line.data(), line.size());
    to[line.size()] = kCR;
    to[line.size() + 1] = kLF;
    Buffered += line.size() + sizeof kLineEnd;
    return;
  }
  PutBytes(line.data(), line.size());
  if (OutputOverflow[i].Length != 0) PutOverflow(OutputOverflow[i]);
  PutBytes(kLineEnd, sizeof kLineEnd);
}

void WriteQueue() {
  for (std::size_t i = 1; i <= OutputCount; ++i) WriteSlot(i);
  OutputCount = 0;
}
}  // namespace

void StartWriting() {
  OutputCount = 0;
  Buffered = 0;
}

void PutLine(std::string_view line, const LineOverflow& rest) {
  ++OutputCount;
  if (OutputCount > kSlotCount) {
    for (std::size_t i = 1; i <= kSlotCount; ++i) WriteSlot(i);
    OutputCount = 1;
  }
  Line& slot = *OutputSlots.Slot[OutputCount];
  slot.Length = static_cast<std::uint8_t>(line.size() < kLineCapacity ? line.size() : kLineCapacity);
  detail::CopyBytes<kLineCapacity>(slot.data(), reinterpret_cast<const unsigned char*>(line.data()),
                                   slot.Length);
  OutputOverflow[OutputCount] = rest;
}

void PutLineNow(std::string_view line, const LineOverflow& rest) {
  WriteQueue();
  PutBytes(reinterpret_cast<const unsigned char*>(line.data()), line.size() < kLineCapacity ? line.size() : kLineCapacity);
  if (rest.Length != 0) PutOverflow(rest);
  PutBytes(kLineEnd, sizeof kLineEnd);
}

unsigned char* OutputRoom(std::size_t n, std::size_t reach) {
  WriteQueue();
  return n + reach <= kOutputBufferSize - Buffered ? OutputBuffer + Buffered : nullptr;
}

void TakeOutputRoom(std::size_t n) {
  Buffered += n;
  EmptyFullBuffer();
}

void FinishOutput() {
  WriteQueue();

  int error = 0;
  OutputBuffer[Buffered++] = kCtrlZ;
  if (Buffered == kOutputBufferSize && !EmptyBuffer(error)) FailRun(error, FailPoint::CtrlZWrite);

  CloseFile(SourceFile, error);  // the source has been read: its close cannot lose anything
  SourceFile = -1;
  // What the output's last bytes meet at its close decides whether the file
  // is whole, so a failure here counts as a failed write of its lines.
  if (!EmptyBuffer(error)) ReportWriteError(error);
  if (!CloseFile(OutputFile, error)) ReportWriteError(error);
  OutputFile = -1;
}

}  // namespace recase
