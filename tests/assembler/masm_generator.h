// A generator of valid MASM programs for the round trip: 32-bit flat code
// under CASEMAP:NONE with labels, instructions on register, memory and
// immediate operands, data definitions, a structure and macros, every
// reserved word in a random case and names that hold reserved words.
#pragma once

#include <cstdint>
#include <string>

namespace recase_test {

// The same program for the same seed, with LF line ends.
std::string GenerateMasmProgram(std::uint64_t seed);

}  // namespace recase_test
