// The classes of the bytes of a window, one bit per byte, as the scan of
// whole lines reads them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace recase {

inline constexpr std::size_t kMaskBytes = 64;

// The classes of a window of 64 bytes of whole lines: those the token scan
// looks at, the line ends, and the letters of "comm" in either case, which
// tell a COMMENT that runs over from one window into the next.
struct WindowMasks {
  std::uint64_t Token = 0;
  std::uint64_t GoesOn = 0;
  std::uint64_t Tail = 0;
  std::uint64_t Cr = 0;
  std::uint64_t Lf = 0;
  std::uint64_t Digit = 0;
  std::uint64_t C = 0, O = 0, M = 0;
};

}  // namespace recase
