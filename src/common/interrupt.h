// Ctrl-C: SIGINT only raises a flag; the program acts on it at its next
// console output or file operation.
#pragma once

namespace recase {

// Installs the SIGINT handler and ignores SIGPIPE, so that a broken screen
// shows up as a failed write.
void InstallInterruptHandlers();

// True once after each SIGINT.
bool TakeInterrupt();

}  // namespace recase
