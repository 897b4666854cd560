#include "platform/run_failure.h"

#include "platform/console.h"
#include "platform/native_files.h"
#include "platform/process_end.h"

namespace recase {

void EndRunWith(Console& console, const RunFailure& failure) {
  switch (failure.How) {
    case RunFailure::Shown::RuntimeError:
      FailRun(failure.Status, failure.Where);
    case RunFailure::Shown::Screen:
      console.Write(failure.Text);
      console.LineEnd();
      break;
    case RunFailure::Shown::FileError:
      ReportFileError(failure.File, failure.Text);
      break;
    case RunFailure::Shown::Nothing:
      break;
  }
  EndRun(failure.Status);
}

}  // namespace recase
