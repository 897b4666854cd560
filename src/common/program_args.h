// The program's parameters, as the host hands them over.
#pragma once

#include <cstddef>
#include <string_view>

namespace recase {

void SetProgramArgs(int argc, char** argv);
// From now on parameter 1 is the one after the first n.
void DropLeadingParams(std::size_t n);
std::size_t ProgramParamCount();
// Parameter i, from 1.
std::string_view ProgramParam(std::size_t i);

}  // namespace recase
