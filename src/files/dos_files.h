// The source being converted and its output: opened together, read by the
// reader and written by the writer, closed together.
#pragma once

#include <string_view>

#include "files/line_reader.h"
#include "files/line_writer.h"

namespace recase {

class DosFiles {
 public:
  DosFiles() = default;
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  // Opens the source at path and creates output_name over any file of that
  // name. False, with the source closed again and "Unable to open file
  // [NAME]" shown, when the output cannot be created or is the source
  // itself. A source that cannot be opened ends the run.
  bool Open(std::string_view path, std::string_view output_name);

  LineReader& Reader() { return reader_; }
  LineWriter& Writer() { return writer_; }

  // Puts the closing Ctrl-Z after the lines written, writes the rest of the
  // output and closes both files. A failure of the output ends the run.
  void Finish();

 private:
  LineReader reader_;
  LineWriter writer_;
  int source_ = -1;  // -1 when none is open
  int output_ = -1;
};

}  // namespace recase
