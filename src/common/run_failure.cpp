#include "common/run_failure.h"

#include "common/console.h"
#include "common/linux_files.h"
#include "common/process_end.h"

namespace recase {

void EndRunWith(const RunFailure& failure) {
  switch (failure.How) {
    case RunFailure::Shown::RuntimeError:
      FailRun(failure.Status, failure.Where);
    case RunFailure::Shown::Screen:
      ConsoleWrite(failure.Text);
      ConsoleLineEnd();
      break;
    case RunFailure::Shown::FileError:
      ReportFileError(failure.File, failure.Text);
      break;
  }
  EndRun(failure.Status);
}

}  // namespace recase
