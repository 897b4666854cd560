// The two ways a run ends: the process end of the platform layer.
#pragma once

#include <string>

#include "common/constants.h"

namespace recase {

// Flushes the screen and ends the process with the low 8 bits of status.
// Open files are left as they stand.
[[noreturn]] void EndRun(int status);

// Ends the run for a failure the caller does not handle itself: the run-time
// error report on standard output, and error as the exit status.
[[noreturn]] void FailRun(int error, FailPoint where);

// "Runtime error NNN at XXXX:XXXX." with its CR LF.
std::string RuntimeErrorReport(int error, FailPoint where);

}  // namespace recase
