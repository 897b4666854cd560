#include "common/program_args.h"

namespace recase {
namespace {
int ArgCount = 0;
char** Args = nullptr;
}  // namespace

void SetProgramArgs(int argc, char** argv) {
  ArgCount = argc;
  Args = argv;
}

std::size_t ProgramParamCount() { return ArgCount > 1 ? ArgCount - 1 : 0; }

std::string_view ProgramParam(std::size_t i) {
  return i >= 1 && i < static_cast<std::size_t>(ArgCount) ? Args[i] : "";
}

}  // namespace recase
