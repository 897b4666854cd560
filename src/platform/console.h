// The screen: standard error, with the cursor tracked here so that it can be
// queried. Output is buffered; ConsoleFlush may hold it back for a few tens of
// milliseconds, ConsoleFlushAll never does.
#pragma once

#include <cstddef>
#include <string_view>

namespace recase {

// Measures the screen width and resets the cursor to column 1, row 1.
void ConsoleStart();

void ConsoleWrite(std::string_view text);
// The same for a text of some characters, none a control character, and as
// many backspaces after them, which leaves the cursor where it was: the
// number of the progress row, written for every line.
void ConsoleWriteAndBack(std::string_view text);
void ConsoleWriteChar(unsigned char c);
void ConsoleWriteNumber(unsigned value);
void ConsoleLineEnd();
void ConsoleFlush();
// Writes out all that is buffered; the error number when the screen cannot
// be written, else 0.
int ConsoleFlushAll();

unsigned ConsoleColumn();
unsigned ConsoleRow();
// Only the current row can be reached; any other position leaves the cursor.
void ConsoleMoveTo(unsigned column, unsigned row);

// Ends the run with "^C" when Ctrl-C has been pressed since the last check.
void ActOnInterrupt();

// For tests: the screen is a file descriptor of the caller's, width columns
// wide, until ConsoleUseScreen puts standard error back.
void ConsoleUseDescriptor(int fd, unsigned width);
void ConsoleUseScreen();

// The platform's part: console_posix.cpp or console_win32.cpp.
inline constexpr int kStandardErrorFd = 2;  // the screen
// Writes some of the size bytes to fd, waiting while the screen is full;
// 0 and the count in written, else the error number.
int WriteScreen(int fd, const char* bytes, std::size_t size, std::size_t& written);
// The width of the terminal or console fd is, 0 when it is neither.
unsigned ScreenWidth(int fd);
// A monotonic clock in nanoseconds, coarse but cheap.
long long ScreenClock();

}  // namespace recase
