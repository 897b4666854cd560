/*
 * Classifies source bytes into 64-bit masks, one bit a byte with bit i standing for bytes[i], and
 * answers two questions over longer runs: how many lines end there and whether "comm" occurs. Each
 * job has a plain loop that sets the meaning, and vector versions that must give the same answer
 * for the bytes asked about. BestScanLevel asks the processor once; the public functions then pick
 * a version by the level passed in, without checking that the processor has it. The vector
 * versions load whole blocks, so they may read past n.
 */
#include "core/scan_masks.h"

#include "base/short_string.h"
#include "core/window_avx2.h"
#include "core/x86.h"

namespace recase {
namespace {
bool IsTailChar(unsigned char c) { return c == ';' || c == '\'' || c == '"'; }

// A letter of "comm" in either case: bit 5 set makes capitals small.
bool StartsComm(const unsigned char* at) {
  return (at[0] | 0x20) == 'c' && (at[1] | 0x20) == 'o' && (at[2] | 0x20) == 'm' && (at[3] | 0x20) == 'm';
}

ScanMasks MasksPlain(const unsigned char* bytes, std::size_t n) {
  ScanMasks masks;
  for (std::size_t i = 0; i < n && i < kMaskBytes; ++i) {
    const unsigned char c = bytes[i];
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (IsTokenChar(c)) masks.Token |= bit;
    if (IsTokenChar(c) && c != '.') masks.GoesOn |= bit;
    if (IsTailChar(c)) masks.Tail |= bit;
    // All four letters must lie within both n and the window: of 64 bytes the last place that can
    // be marked is 60, and a "comm" cut by the end is left out.
    if (i + 4 <= n && i + 4 <= kMaskBytes && StartsComm(bytes + i)) masks.Comm |= bit;
  }
  return masks;
}

// Reads all 64 bytes, having no n. C, O and M stay separate here, not joined into one mask of
// "comm".
WindowMasks WindowPlain(const unsigned char* bytes) {
  WindowMasks masks;
  for (std::size_t i = 0; i < kMaskBytes; ++i) {
    const unsigned char c = bytes[i];
    const unsigned char small = c | 0x20;
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (IsTokenChar(c)) masks.Token |= bit;
    if (IsTokenChar(c) && c != '.') masks.GoesOn |= bit;
    if (IsTailChar(c)) masks.Tail |= bit;
    if (c == kCR) masks.Cr |= bit;
    if (c == kLF) masks.Lf |= bit;
    if (c >= '0' && c <= '9') masks.Digit |= bit;
    if (small == 'c') masks.C |= bit;
    if (small == 'o') masks.O |= bit;
    if (small == 'm') masks.M |= bit;
  }
  return masks;
}

bool CommentGatePlain(const unsigned char* bytes, std::size_t n) {
  for (std::size_t i = 0; i + 4 <= n; ++i)
    if (StartsComm(bytes + i)) return true;
  return false;
}

// A CR LF counts once, at its LF. A CR that is the last byte counts as a line end, so "a\r\nb\r"
// gives 2, and a CR LF cut between two calls is counted in both.
std::size_t LineEndsPlain(const unsigned char* bytes, std::size_t n) {
  std::size_t ends = 0;
  for (std::size_t i = 0; i < n; ++i)
    ends += bytes[i] == kLF || (bytes[i] == kCR && (i + 1 == n || bytes[i + 1] != kLF));
  return ends;
}

#if RECASE_X86
__m128i Load16(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The bytes from lo to hi.
__m128i InRange(__m128i v, unsigned char lo, unsigned char hi) {
  // The subtraction wraps bytes below lo round to large values, so one unsigned comparison with hi
  // - lo tests both bounds. For '0' to '9', '/' becomes 255, the minimum with 9 is 9, and the lane
  // does not match.
  const __m128i from_lo = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(lo)));
  return _mm_cmpeq_epi8(_mm_min_epu8(from_lo, _mm_set1_epi8(static_cast<char>(hi - lo))), from_lo);
}

__m128i Is(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }

std::uint64_t Bits(__m128i v) { return static_cast<std::uint16_t>(_mm_movemask_epi8(v)); }

__m128i Letter16(const unsigned char* at, char c) { return Is(_mm_or_si128(Load16(at), _mm_set1_epi8(0x20)), c); }

// Where "comm" in any case begins among the 16 bytes from at.
__m128i CommAt(const unsigned char* at) {
  return _mm_and_si128(_mm_and_si128(Letter16(at, 'c'), Letter16(at + 1, 'o')),
                       _mm_and_si128(Letter16(at + 2, 'm'), Letter16(at + 3, 'm')));
}

// Where "comm" begins, from where c, o and m stand.
std::uint64_t CommFrom(std::uint64_t c, std::uint64_t o, std::uint64_t m) { return c & (o >> 1) & (m >> 2) & (m >> 3); }

// Loads 16 bytes a step whatever n is: n = 20 reads 32 bytes, and bits 20 to 31 then tell of bytes
// past n, where MasksPlain leaves zeros.
ScanMasks MasksSse2(const unsigned char* bytes, std::size_t n) {
  ScanMasks masks;
  std::uint64_t c = 0, o = 0, m = 0;
  for (std::size_t i = 0; i < n && i < kMaskBytes; i += 16) {
    const __m128i v = Load16(bytes + i);
    const __m128i dot = Is(v, '.');
    // Has to accept the same bytes as IsTokenChar, or the levels disagree. '?', '@' and the
    // capitals are neighbours in ASCII, hence the single range from '?' to 'Z'.
    const __m128i token =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(InRange(v, '$', '%'), dot), InRange(v, '0', '9')),
                     _mm_or_si128(_mm_or_si128(InRange(v, '?', 'Z'), Is(v, '_')), InRange(v, 'a', 'z')));
    const __m128i tail = _mm_or_si128(_mm_or_si128(Is(v, ';'), Is(v, '\'')), Is(v, '"'));
    const __m128i small = _mm_or_si128(v, _mm_set1_epi8(0x20));
    c |= Bits(Is(small, 'c')) << i;
    o |= Bits(Is(small, 'o')) << i;
    m |= Bits(Is(small, 'm')) << i;
    masks.Token |= Bits(token) << i;
    masks.GoesOn |= Bits(_mm_andnot_si128(dot, token)) << i;
    masks.Tail |= Bits(tail) << i;
  }
  // Joined only after the loop, so that a "comm" across two 16-byte blocks is found, say c at 14
  // and the last m at 17. Past bit 63 the shifts bring in zeros, so a word cut by the window's end
  // gives no bit.
  masks.Comm = CommFrom(c, o, m);
  return masks;
}

WindowMasks WindowSse2(const unsigned char* bytes) {
  const ScanMasks classes = MasksSse2(bytes, kMaskBytes);
  WindowMasks masks;
  masks.Token = classes.Token;
  masks.GoesOn = classes.GoesOn;
  masks.Tail = classes.Tail;
  for (std::size_t i = 0; i < kMaskBytes; i += 16) {
    const __m128i v = Load16(bytes + i);
    const __m128i small = _mm_or_si128(v, _mm_set1_epi8(0x20));
    masks.Cr |= Bits(Is(v, static_cast<char>(kCR))) << i;
    masks.Lf |= Bits(Is(v, static_cast<char>(kLF))) << i;
    masks.Digit |= Bits(InRange(v, '0', '9')) << i;
    masks.C |= Bits(Is(small, 'c')) << i;
    masks.O |= Bits(Is(small, 'o')) << i;
    masks.M |= Bits(Is(small, 'm')) << i;
  }
  return masks;
}

bool CommentGateSse2(const unsigned char* bytes, std::size_t n) {
  // i + 4 <= n for the places that count; the last step may look past them.
  for (std::size_t i = 0; i + 4 <= n; i += 16) {
    std::uint64_t hits = Bits(CommAt(bytes + i));
    // The starts left that have four bytes before n, at least 1 by the loop's condition. With n =
    // 20 the second step has i = 16 and one place, so only bit 0 is kept and a match reaching past
    // n is dropped.
    const std::size_t places = n - 3 - i;
    if (places < 16) hits &= (std::uint64_t{1} << places) - 1;
    if (hits != 0) return true;
  }
  return false;
}

std::size_t LineEndsSse2(const unsigned char* bytes, std::size_t n) {
  // Each step reads the byte after its 16, to see whether an LF follows a
  // CR; a byte's count of up to 255 steps is added up after them.
  constexpr std::size_t kStepsPerSum = 255;
  std::size_t ends = 0, i = 0;
  // 17 bytes, not 16, because of the look at the following byte. At most 16 bytes remain for
  // LineEndsPlain, which settles a CR at the very end.
  while (i + 17 <= n) {
    __m128i counts = _mm_setzero_si128();
    for (std::size_t step = 0; step < kStepsPerSum && i + 17 <= n; ++step, i += 16) {
      const __m128i v = Load16(bytes + i);
      const __m128i lone_cr = _mm_andnot_si128(Is(Load16(bytes + i + 1), kLF), Is(v, kCR));
      // A matching lane is 0xFF, that is -1, so subtracting it adds one. After 255 steps a lane
      // holds at most 255; one more could wrap it to 0.
      counts = _mm_sub_epi8(counts, _mm_or_si128(Is(v, kLF), lone_cr));
    }
    // Against zero, the sum of absolute differences adds the lanes into two 64-bit halves, one for
    // each eight bytes, which are then added together.
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    ends += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
            static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
  return ends + LineEndsPlain(bytes + i, n - i);
}

[[gnu::target("avx2")]] __m256i Letter32(const unsigned char* at, char c) {
  return _mm256_cmpeq_epi8(_mm256_or_si256(detail::Load32(at), _mm256_set1_epi8(0x20)), _mm256_set1_epi8(c));
}

[[gnu::target("avx2")]] __m256i CommAt32(const unsigned char* at) {
  return _mm256_and_si256(_mm256_and_si256(Letter32(at, 'c'), Letter32(at + 1, 'o')),
                          _mm256_and_si256(Letter32(at + 2, 'm'), Letter32(at + 3, 'm')));
}

[[gnu::target("avx2")]] ScanMasks MasksAvx2(const unsigned char* bytes, std::size_t n) {
  const detail::Avx2Constants& k = *detail::Hidden(&detail::kAvx2);
  ScanMasks masks;
  std::uint64_t c = 0, o = 0, m = 0;
  // c, o and m gather over both 32-byte halves before CommFrom joins them, so a "comm" across byte
  // 32 is found.
  for (std::size_t i = 0; i < n && i < kMaskBytes; i += 32)
    detail::Classify32(bytes + i, k, static_cast<unsigned>(i), masks, c, o, m);
  masks.Comm = CommFrom(c, o, m);
  return masks;
}

// The last step starts at n - 4 at the latest and loads up to 31 bytes past n; CommentGateSse2
// loads up to 15.
[[gnu::target("avx2")]] bool CommentGateAvx2(const unsigned char* bytes, std::size_t n) {
  for (std::size_t i = 0; i + 4 <= n; i += 32) {
    std::uint64_t hits = detail::Bits32(CommAt32(bytes + i));
    const std::size_t places = n - 3 - i;
    if (places < 32) hits &= (std::uint64_t{1} << places) - 1;
    if (hits != 0) return true;
  }
  return false;
}
#endif

ScanLevel Best() {
#if RECASE_X86
  // Fills in what __builtin_cpu_supports reads, needed if the first call comes before the
  // constructors have run.
  __builtin_cpu_init();
  // A loop built for AVX2 takes the bit instructions that come with it too.
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
  return avx2 ? ScanLevel::Avx2 : ScanLevel::Sse2;
#else
  return ScanLevel::Plain;
#endif
}
}  // namespace

ScanLevel BestScanLevel() {
  // The processor is one for the whole process: asked once.
  static const ScanLevel best = Best();
  return best;
}

ScanMasks MasksOf(const unsigned char* bytes, std::size_t n, ScanLevel level) {
#if RECASE_X86
  if (level == ScanLevel::Avx2) return MasksAvx2(bytes, n);
  if (level == ScanLevel::Sse2) return MasksSse2(bytes, n);
#endif
  return MasksPlain(bytes, n);
}

WindowMasks WindowMasksOf(const unsigned char* bytes, ScanLevel level) {
#if RECASE_X86
  if (level == ScanLevel::Avx2) return detail::WindowAvx2(bytes);
  if (level == ScanLevel::Sse2) return WindowSse2(bytes);
#endif
  return WindowPlain(bytes);
}

// Avx2 takes the SSE2 loop too, as there is no wider one.
std::size_t CountLineEnds(const unsigned char* bytes, std::size_t n, ScanLevel level) {
#if RECASE_X86
  if (level != ScanLevel::Plain) return LineEndsSse2(bytes, n);
#endif
  return LineEndsPlain(bytes, n);
}

// A true only says that "comm" stands somewhere, as in "common"; a false rules out COMMENT within
// the n bytes.
bool MayHoldComment(const unsigned char* bytes, std::size_t n, ScanLevel level) {
#if RECASE_X86
  if (level == ScanLevel::Avx2) return CommentGateAvx2(bytes, n);
  if (level == ScanLevel::Sse2) return CommentGateSse2(bytes, n);
#endif
  return CommentGatePlain(bytes, n);
}

}  // namespace recase
