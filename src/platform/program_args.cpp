#include "platform/program_args.h"

namespace recase {
namespace {
// argv as the host handed it over, and its count.
struct ArgList {
  int Count = 0;
  char** Items = nullptr;
};
// Here because the command line reads the parameters by name, where main
// does not hand them over.
ArgList Args;
}  // namespace

void UseProgramArgs(int argc, char** argv) { Args = {argc, argv}; }

void DropLeadingParams(std::size_t n) {
  n = n < ProgramParamCount() ? n : ProgramParamCount();
  // Parameter 0, the program's name, moves up over the dropped ones.
  if (n != 0) Args.Items[n] = Args.Items[0];
  Args.Items += n;
  Args.Count -= static_cast<int>(n);
}

std::size_t ProgramParamCount() { return Args.Count > 1 ? Args.Count - 1 : 0; }

std::string_view ProgramParam(std::size_t i) {
  return i >= 1 && i < static_cast<std::size_t>(Args.Count) ? Args.Items[i] : "";
}

}  // namespace recase
