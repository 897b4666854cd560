// The program's parameters, as the host hands them over.
#pragma once

#include <cstddef>
#include <string_view>

namespace recase {

// Takes the parameters: argv on POSIX; on Windows the wide command line,
// split by the system's rules and converted to UTF-8 (argc and argv, which
// the C runtime made in the ANSI code page, are not used there).
void SetProgramArgs(int argc, char** argv);
// From now on parameter 1 is the one after the first n.
void DropLeadingParams(std::size_t n);
std::size_t ProgramParamCount();
// Parameter i, from 1.
std::string_view ProgramParam(std::size_t i);

// Keeps argv as the parameters: for SetProgramArgs of each platform
// (program_args_posix.cpp, program_args_win32.cpp) and for tests.
void UseProgramArgs(int argc, char** argv);

}  // namespace recase
