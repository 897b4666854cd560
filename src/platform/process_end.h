// The two ways a run ends: the process end of the platform layer.
#pragma once

#include <cstddef>
#include <string>

#include "base/constants.h"

namespace recase {

// Flushes the run's console and ends the process with the low 8 bits of
// status, or as interrupted (255) when the run has been interrupted: when a
// Ctrl-C is pending it is shown as "^C" first. Open files are left as they
// stand.
[[noreturn]] void EndRun(int status);

// Ends the run for a failure the caller does not handle itself: the run-time
// error report on standard output, and error as the exit status.
[[noreturn]] void FailRun(int error, FailPoint where);

// "Runtime error NNN at XXXX:XXXX." with its CR LF.
std::string RuntimeErrorReport(int error, FailPoint where);

// The platform's part: process_end_posix.cpp or process_end_win32.cpp.
// Writes the report to standard output, as much of it as can be written.
void WriteReport(const char* text, std::size_t size);
// Ends the process at once, with no flush of anything.
[[noreturn]] void ExitNow(int status);

}  // namespace recase
