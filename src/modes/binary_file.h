// Telling a binary file from a source, for the modes.
#pragma once

#include <cstddef>
#include <string_view>

namespace recase {

// Only the first block is looked at, so that a stream can be told before
// anything of it is written.
inline constexpr std::size_t kBinaryTestSize = 1 << 16;

// Whether the first kBinaryTestSize bytes hold a NUL followed by any other
// byte. A DOS source padded with NULs to a record boundary ends in a run of
// NULs alone, and is a source.
bool IsBinaryFile(std::string_view bytes);

}  // namespace recase
