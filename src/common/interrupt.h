// Ctrl-C: SIGINT only raises a flag; the program acts on it at its next
// console output or file operation.
#pragma once

namespace recase {

// Installs the SIGINT handler and ignores SIGPIPE and SIGXFSZ, so that a
// broken screen and a file past the size limit show up as failed writes.
void InstallInterruptHandlers();

// Ignores SIGPIPE and SIGXFSZ alone: Ctrl-C keeps ending the process at once.
void IgnoreWriteSignals();

// True once after each SIGINT.
bool TakeInterrupt();

}  // namespace recase
