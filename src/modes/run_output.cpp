#include "modes/run_output.h"

#include <string>

#include "modes/error_report.h"
#include "platform/native_files.h"

namespace recase {
namespace {

constexpr std::string_view kStandardOutputName = "standard output";

}  // namespace

bool RunOutput::Emit(std::string_view bytes) {
  std::string error;
  if (gone_) return false;
  if (bytes.empty() || WriteAllTo(kStandardOutputFd, bytes, error)) return true;
  ReportFileError(kStandardOutputName, error);
  gone_ = true;
  return false;
}

bool RunOutput::Report(std::string_view file, std::string_view reason) {
  if (gone_) return false;
  ReportFileError(file, reason);
  return true;
}

bool RunOutput::Say(std::string_view line) {
  if (gone_) return false;
  WriteStandardError(line);
  return true;
}

void RunOutput::ReportWhatever(std::string_view file, std::string_view reason) { ReportFileError(file, reason); }

void RunOutput::SayWhatever(std::string_view line) { WriteStandardError(line); }

}  // namespace recase
