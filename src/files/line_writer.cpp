#include "files/line_writer.h"

#include <algorithm>
#include <cstring>

#include "common/console.h"
#include "common/host_files.h"
#include "common/memory.h"
#include "common/process_end.h"

namespace recase {

namespace {
constexpr unsigned char kLineEnd[] = {kCR, kLF};
}  // namespace

LineWriter::LineWriter() : buffer_(TakeArray<unsigned char>(kOutputBufferSize, FailPoint::RunBuffers)) {}

void LineWriter::ReportWriteError(int error) {
  ConsoleWrite(kFileWriteError);
  ConsoleLineEnd();
  EndRun(error);
}

void LineWriter::Start(int source, int output) {
  source_ = source;
  output_ = output;
  buffered_ = 0;
}

bool LineWriter::Flush(int& error) {
  const bool written = WriteBytes(output_, buffer_, buffered_, error);
  buffered_ = 0;
  return written;
}

// The buffer goes to the file as soon as it is full, so a failure is noticed
// by the write that fills it.
void LineWriter::FlushFullBuffer() {
  int error = 0;
  if (buffered_ == kOutputBufferSize && !Flush(error)) ReportWriteError(error);
}

void LineWriter::PutBytes(const unsigned char* bytes, std::size_t n) {
  while (n != 0) {
    const std::size_t take = std::min(n, kOutputBufferSize - buffered_);
    std::memcpy(buffer_ + buffered_, bytes, take);
    buffered_ += take;
    bytes += take;
    n -= take;
    FlushFullBuffer();
  }
}

// Copies the characters of a line past its 255th from the source, through
// the buffer, so that a line of any length takes no more memory.
void LineWriter::PutOverflow(const LineOverflow& overflow) {
  std::uint64_t offset = overflow.Offset;
  std::uint64_t left = overflow.Length;
  while (left != 0) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(left, kOutputBufferSize - buffered_));
    int error = 0;
    const long n = ReadBytesAt(source_, buffer_ + buffered_, want, offset, error);
    if (n < 0) FailRun(error, FailPoint::SourceRead);
    if (n == 0) FailRun(kErrorDiskRead, FailPoint::SourceRead);  // the source has shrunk
    buffered_ += static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
    left -= static_cast<std::uint64_t>(n);
    FlushFullBuffer();
  }
}

void LineWriter::PutLine(std::string_view line, const LineOverflow& rest) {
  PutBytes(reinterpret_cast<const unsigned char*>(line.data()), line.size() < kLineCapacity ? line.size() : kLineCapacity);
  if (rest.Length != 0) PutOverflow(rest);
  PutBytes(kLineEnd, sizeof kLineEnd);
}

void LineWriter::TakeRoom(std::size_t n) {
  buffered_ += n;
  FlushFullBuffer();
}

void LineWriter::PutEnd() {
  int error = 0;
  buffer_[buffered_++] = kCtrlZ;
  if (buffered_ == kOutputBufferSize && !Flush(error)) FailRun(error, FailPoint::CtrlZWrite);
}

}  // namespace recase
