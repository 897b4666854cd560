// The classes of the bytes of a line, 64 at a time, one bit per byte: what
// the token scan and the COMMENT test look at, found in vector steps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/window_masks.h"

namespace recase {

struct ScanMasks {
  std::uint64_t Token = 0;   // token characters
  std::uint64_t GoesOn = 0;  // token characters but '.', which only begins a token
  std::uint64_t Tail = 0;    // ; ' and ", which begin the tail
  std::uint64_t Comm = 0;    // where "comm" in any case begins, as COMMENT does
};

// The ways of finding them: byte by byte, in the x86-64 baseline's 16-byte
// steps, and in 32-byte steps where the processor has AVX2.
enum class ScanLevel { Plain, Sse2, Avx2 };

// The best level this processor runs: the one the program scans with. Each
// scan below is told its level, which must be at most this one; the tests
// tell the lower ones too.
ScanLevel BestScanLevel();

// The bytes that MasksOf may read.
inline constexpr std::size_t kMaskReach = kMaskBytes;

// Bit i tells of bytes[i] for i below n (at most 64), and for Comm of the
// four bytes from there when they lie below n and within the 64; the other
// bits may be anything.
ScanMasks MasksOf(const unsigned char* bytes, std::size_t n, ScanLevel level);

// Bit i tells of bytes[i]; all kMaskBytes bytes are read.
WindowMasks WindowMasksOf(const unsigned char* bytes, ScanLevel level);

// The bytes past n that MayHoldComment reads.
inline constexpr std::size_t kCommentGateReach = 40;

// False when the n bytes cannot hold COMMENT in any case: they hold no
// COMM in any case. Cheap enough to ask of every line before the real test.
bool MayHoldComment(const unsigned char* bytes, std::size_t n, ScanLevel level);

// The lines that the n bytes end as the modes read them: each LF, and each
// CR that no LF follows among them.
std::size_t CountLineEnds(const unsigned char* bytes, std::size_t n, ScanLevel level);

}  // namespace recase
