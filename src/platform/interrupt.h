// Ctrl-C: the handler only raises a flag; the program acts on it at its next
// console output or file operation.
#pragma once

namespace recase {

// Installs the Ctrl-C handler (SIGINT, or the console's control handler on
// Windows) and, on POSIX, ignores SIGPIPE and SIGXFSZ, so that a broken
// screen and a file past the size limit show up as failed writes.
void InstallInterruptHandlers();

// True once after each Ctrl-C.
bool TakeInterrupt();

// The platform's part (interrupt_posix.cpp or interrupt_win32.cpp) calls this
// from its handler: a signal handler, or the thread a console event runs in.
void NoteInterrupt();

}  // namespace recase
