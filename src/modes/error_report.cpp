#include "modes/error_report.h"

#include "base/error_message.h"
#include "platform/native_files.h"

namespace recase {

void ReportFileError(std::string_view file, std::string_view reason) {
  WriteStandardError(FileErrorMessage(file, reason));
}

}  // namespace recase
