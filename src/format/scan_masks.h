// The classes of the bytes of a line, 64 at a time, one bit per byte: what
// the token scan and the COMMENT test look at, found in vector steps.
#pragma once

#include <cstddef>
#include <cstdint>

namespace recase {

inline constexpr std::size_t kMaskBytes = 64;

struct ScanMasks {
  std::uint64_t Token = 0;   // token characters
  std::uint64_t GoesOn = 0;  // token characters but '.', which only begins a token
  std::uint64_t Tail = 0;    // ; ' and ", which begin the tail
};

// Bit i tells of bytes[i]; all 64 bytes are read.
ScanMasks MasksOf(const unsigned char* bytes);
ScanMasks MasksOfPlain(const unsigned char* bytes);

// The bytes past n that MayHoldComment reads.
inline constexpr std::size_t kCommentGateReach = 32;

// False when the n bytes cannot hold COMMENT in any case: they hold no
// COMM in any case. Cheap enough to ask of every line before the real test.
bool MayHoldComment(const unsigned char* bytes, std::size_t n);
bool MayHoldCommentPlain(const unsigned char* bytes, std::size_t n);

}  // namespace recase
