#include "dos/run_end.h"

#include <cstdio>

#include "base/error_message.h"
#include "dos/console.h"
#include "platform/native_files.h"
#include "platform/process_end.h"

namespace recase {
namespace {

constexpr const char* kRuntimeError = "Runtime error ";
constexpr const char* kRuntimeErrorAt = " at ";
constexpr std::size_t kReportSize = 40;

// Formats the report without the heap: it is also written when memory has run out.
std::size_t FormatReport(int error, FailPoint where, char (&text)[kReportSize]) {
  auto location = static_cast<std::uint32_t>(where);
  int n = std::snprintf(text, sizeof text, "%s%03d%s%04X:%04X.\r\n", kRuntimeError, error % 1000, kRuntimeErrorAt,
                        location >> 16, location & 0xFFFF);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}
}  // namespace

void EndRun(Console& console, int status) {
  if (console.EndsInterrupted()) status = kStatusInterrupted;
  if (int error = console.FlushAll()) FailRun(nullptr, error, FailPoint::ConsoleWrite);
  ExitNow(status & 0xFF);
}

std::string RuntimeErrorReport(int error, FailPoint where) {
  char text[kReportSize];
  return std::string(text, FormatReport(error, where, text));
}

void FailRun(Console* console, int error, FailPoint where) {
  if (console != nullptr) console->FlushAll();
  char text[kReportSize];
  WriteReport(text, FormatReport(error, where, text));
  ExitNow(error & 0xFF);
}

void EndRunWith(Console& console, const RunFailure& failure) {
  // Whatever failed once Ctrl-C was pressed failed because of it (a file
  // operation fails from then on): the run ends as interrupted, with
  // nothing more shown.
  if (console.EndsInterrupted()) EndRun(console, kStatusInterrupted);
  switch (failure.How) {
    case RunFailure::Shown::RuntimeError: FailRun(&console, failure.Status, failure.Where);
    case RunFailure::Shown::Screen:
      console.Write(failure.Text);
      console.LineEnd();
      break;
    case RunFailure::Shown::FileError: WriteStandardError(FileErrorMessage(failure.File, failure.Text)); break;
    case RunFailure::Shown::Nothing: break;
  }
  EndRun(console, failure.Status);
}

}  // namespace recase
