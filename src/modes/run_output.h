// What the run of a mode writes: its output queued for standard output,
// and its messages on standard error after what was queued before them, so
// that the two keep their order on one screen or file. Once standard
// output has failed, that is told once and the run says nothing more of
// its files.
#pragma once

#include <string_view>

#include "platform/queued_output.h"

namespace recase {

class RunOutput {
 public:
  // False once standard output has failed (told then).
  bool Emit(std::string_view bytes);
  // "recase: FILE: reason"; false, and nothing said, once standard output
  // has failed.
  bool Report(std::string_view file, std::string_view reason);
  // A message line, as Report.
  bool Say(std::string_view line);
  // As Report, but said even after standard output failed: what became of
  // the files that were written.
  void ReportWhatever(std::string_view file, std::string_view reason);
  // Waits for what was queued; false once standard output has failed.
  bool Settle();
  bool Gone() const { return gone_; }

 private:
  QueuedOutput queue_;
  bool gone_ = false;
};

}  // namespace recase
