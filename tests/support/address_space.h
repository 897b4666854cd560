// The address space of the process, for the tests of a run that finds no
// more memory.
#pragma once

#include <cstddef>

namespace recase_test {

// Leaves the process margin bytes of address space beyond what it holds now,
// for the rest of its life (a death test's child, say); false where that
// cannot be done (on Windows, which has no such limit).
bool LimitAddressSpace(std::size_t margin);

}  // namespace recase_test
