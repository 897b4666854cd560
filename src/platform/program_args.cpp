#include "platform/program_args.h"

namespace recase {
namespace {
int ArgCount = 0;
char** Args = nullptr;
}  // namespace

void UseProgramArgs(int argc, char** argv) {
  ArgCount = argc;
  Args = argv;
}

void DropLeadingParams(std::size_t n) {
  n = n < ProgramParamCount() ? n : ProgramParamCount();
  // Parameter 0, the program's name, moves up over the dropped ones.
  if (n != 0) Args[n] = Args[0];
  Args += n;
  ArgCount -= static_cast<int>(n);
}

std::size_t ProgramParamCount() { return ArgCount > 1 ? ArgCount - 1 : 0; }

std::string_view ProgramParam(std::size_t i) {
  return i >= 1 && i < static_cast<std::size_t>(ArgCount) ? Args[i] : "";
}

}  // namespace recase
