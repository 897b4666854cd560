// Writing converted lines to the output through one buffer, and finishing
// the output.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/text_input.h"

namespace recase {

class LineWriter {
 public:
  // Takes the writer's buffer, which serves every output of the run.
  LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Starts the output into output, just created; the rests of long lines are
  // read from source.
  void Start(int source, int output);

  // Writes line (its first 255 characters) followed by rest, the characters
  // of a longer source line that are copied from the source as they stand,
  // and the line end. A failed write shows "File Write Error" and ends the
  // run with its error number.
  void PutLine(std::string_view line, const LineOverflow& rest);

  // Where the next n bytes of the output go in the buffer, for a caller that
  // puts them there itself, with reach bytes after them that it may write
  // over; none when the buffer has less room left. They count once
  // TakeRoom(n) is called.
  unsigned char* Room(std::size_t n, std::size_t reach) {
    return n + reach <= kOutputBufferSize - buffered_ ? buffer_ + buffered_ : nullptr;
  }
  void TakeRoom(std::size_t n);

  // Puts the closing Ctrl-Z after the lines.
  void PutEnd();
  // Writes what the buffer holds; false with error when the write fails.
  bool Flush(int& error);

  // Shows "File Write Error" and ends the run with error.
  [[noreturn]] static void ReportWriteError(int error);

 private:
  void PutBytes(const unsigned char* bytes, std::size_t n);
  void PutOverflow(const LineOverflow& overflow);
  void FlushFullBuffer();

  int source_ = -1;
  int output_ = -1;
  unsigned char* buffer_;   // kOutputBufferSize bytes on their way to the output
  std::size_t buffered_ = 0;  // bytes of buffer_ not yet written
};

}  // namespace recase
