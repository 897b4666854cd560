#include "format/scan_masks.h"

#include "common/short_string.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace recase {
namespace {
bool IsTailChar(unsigned char c) { return c == ';' || c == '\'' || c == '"'; }

// A letter of "comm" in either case: bit 5 set makes capitals small.
bool StartsComm(const unsigned char* at) {
  return (at[0] | 0x20) == 'c' && (at[1] | 0x20) == 'o' && (at[2] | 0x20) == 'm' &&
         (at[3] | 0x20) == 'm';
}

#if defined(__SSE2__)
__m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The bytes from lo to hi.
__m128i InRange(__m128i v, unsigned char lo, unsigned char hi) {
  const __m128i from_lo = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(lo)));
  return _mm_cmpeq_epi8(_mm_min_epu8(from_lo, _mm_set1_epi8(static_cast<char>(hi - lo))), from_lo);
}

__m128i Is(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }

std::uint64_t Bits(__m128i v) { return static_cast<std::uint16_t>(_mm_movemask_epi8(v)); }
#endif
}  // namespace

ScanMasks MasksOfPlain(const unsigned char* bytes) {
  ScanMasks masks;
  for (std::size_t i = 0; i < kMaskBytes; ++i) {
    const unsigned char c = bytes[i];
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (IsTokenChar(c)) masks.Token |= bit;
    if (IsTokenChar(c) && c != '.') masks.GoesOn |= bit;
    if (IsTailChar(c)) masks.Tail |= bit;
  }
  return masks;
}

ScanMasks MasksOf(const unsigned char* bytes) {
#if defined(__SSE2__)
  ScanMasks masks;
  for (std::size_t i = 0; i < kMaskBytes; i += 16) {
    const __m128i v = Load(bytes + i);
    const __m128i dot = Is(v, '.');
    const __m128i token =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(InRange(v, '$', '%'), dot), InRange(v, '0', '9')),
                     _mm_or_si128(_mm_or_si128(InRange(v, '?', 'Z'), Is(v, '_')), InRange(v, 'a', 'z')));
    const __m128i tail = _mm_or_si128(_mm_or_si128(Is(v, ';'), Is(v, '\'')), Is(v, '"'));
    masks.Token |= Bits(token) << i;
    masks.GoesOn |= Bits(_mm_andnot_si128(dot, token)) << i;
    masks.Tail |= Bits(tail) << i;
  }
  return masks;
#else
  return MasksOfPlain(bytes);
#endif
}

bool MayHoldCommentPlain(const unsigned char* bytes, std::size_t n) {
  for (std::size_t i = 0; i + 4 <= n; ++i)
    if (StartsComm(bytes + i)) return true;
  return false;
}

bool MayHoldComment(const unsigned char* bytes, std::size_t n) {
#if defined(__SSE2__)
  if (n < 4) return false;
  const __m128i small = _mm_set1_epi8(0x20);
  auto letter = [&](const unsigned char* at, char c) { return Is(_mm_or_si128(Load(at), small), c); };
  // i + 4 <= n for the places that count; the last step may look past them.
  for (std::size_t i = 0; i + 4 <= n; i += 16) {
    const __m128i comm = _mm_and_si128(_mm_and_si128(letter(bytes + i, 'c'), letter(bytes + i + 1, 'o')),
                                       _mm_and_si128(letter(bytes + i + 2, 'm'), letter(bytes + i + 3, 'm')));
    std::uint64_t hits = Bits(comm);
    const std::size_t places = n - 3 - i;
    if (places < 16) hits &= (std::uint64_t{1} << places) - 1;
    if (hits != 0) return true;
  }
  return false;
#else
  return MayHoldCommentPlain(bytes, n);
#endif
}

}  // namespace recase
