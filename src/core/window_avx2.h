// The 32-byte steps that classify a window's bytes where the processor has
// AVX2, inline so that a loop built for AVX2 takes them in without a call.
#pragma once

#include <cstdint>

#include "base/constants.h"
#include "core/window_masks.h"
#include "core/x86.h"

#if RECASE_X86

namespace recase::detail {

// Each byte's classes are the bits that the tables of its two halves share:
// 0 $ %, 1 digits ? P-Y _, 2 @ A-O, 3 P-Z p-z, 4 '.', 5 a-o, 6 " ', 7 ;.
// Token characters have one of bits 0 to 5, those that carry a token on one
// of them but bit 4, the tail characters bit 6 or 7.
inline constexpr char kHighHalf[16] = {0, 0, 0x51, static_cast<char>(0x82), 0x04, 0x0A, 0x20, 0x08};
inline constexpr char kLowHalf[16] = {
    0x0E, 0x2E, 0x6E, 0x2E, 0x2F, 0x2F, 0x2E, 0x6E, 0x2E, 0x2E, 0x2C, static_cast<char>(0xA4), 0x24, 0x24, 0x34, 0x26};

[[gnu::target("avx2")]] inline __m256i Load32(const unsigned char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

[[gnu::target("avx2")]] inline std::uint64_t Bits32(__m256i v) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
}

// The vectors the 32-byte steps use, made once: each byte of a vector the same.
struct Avx2Constants {
  alignas(32) unsigned char Nibble[32], Token[32], GoesOn[32], Tail[32], High[32], Small[32], C[32], O[32], M[32],
      Cr[32], Lf[32], BelowDigits[32], AboveDigits[32];
  alignas(32) char HighHalf[32], LowHalf[32];
  constexpr Avx2Constants()
      : Nibble{},
        Token{},
        GoesOn{},
        Tail{},
        High{},
        Small{},
        C{},
        O{},
        M{},
        Cr{},
        Lf{},
        BelowDigits{},
        AboveDigits{},
        HighHalf{},
        LowHalf{} {
    for (int i = 0; i < 32; ++i) {
      Nibble[i] = 0x0F, Token[i] = 0x3F, GoesOn[i] = 0x2F, Tail[i] = 0xC0, High[i] = 0x7F, Small[i] = 0x20;
      C[i] = 'c', O[i] = 'o', M[i] = 'm', Cr[i] = kCR, Lf[i] = kLF, BelowDigits[i] = '0' - 1, AboveDigits[i] = '9' + 1;
      HighHalf[i] = kHighHalf[i % 16], LowHalf[i] = kLowHalf[i % 16];
    }
  }
};
inline constexpr Avx2Constants kAvx2{};

// The vectors through a pointer that the compiler cannot see through, so
// that a step loads them rather than building each anew at every call.
inline const Avx2Constants* Hidden(const Avx2Constants* vectors) {
#if defined(__GNUC__)
  asm("" : "+r"(vectors));
#endif
  return vectors;
}

[[gnu::target("avx2")]] inline __m256i Constant(const unsigned char* bytes) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
}
[[gnu::target("avx2")]] inline __m256i Constant(const char* bytes) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
}

// The bytes that have one of the class bits: adding 0x7F with saturation
// sets the high bit of every byte that is not 0.
[[gnu::target("avx2")]] inline std::uint64_t AnyOf(__m256i classes, const unsigned char* bits,
                                                   const unsigned char* high) {
  return Bits32(_mm256_adds_epu8(_mm256_and_si256(classes, Constant(bits)), Constant(high)));
}

[[gnu::target("avx2")]] inline std::uint64_t Is32(__m256i v, const unsigned char* c) {
  return Bits32(_mm256_cmpeq_epi8(v, Constant(c)));
}

// The classes of the 32 bytes at at into masks at bit shift; the line ends
// and the letters of "comm" when window is set.
template <typename Masks>
[[gnu::target("avx2")]] inline void Classify32(const unsigned char* at, const Avx2Constants& k, unsigned shift,
                                               Masks& masks, std::uint64_t& c, std::uint64_t& o, std::uint64_t& m) {
  const __m256i v = Load32(at);
  const __m256i nibble = Constant(k.Nibble);
  // A byte from 0x80 up has a high half of 8 to 15, which has no class.
  const __m256i high = _mm256_shuffle_epi8(Constant(k.HighHalf), _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble));
  const __m256i low = _mm256_shuffle_epi8(Constant(k.LowHalf), _mm256_and_si256(v, nibble));
  const __m256i classes = _mm256_and_si256(high, low);
  masks.Token |= AnyOf(classes, k.Token, k.High) << shift;
  masks.GoesOn |= AnyOf(classes, k.GoesOn, k.High) << shift;
  masks.Tail |= AnyOf(classes, k.Tail, k.High) << shift;
  const __m256i small = _mm256_or_si256(v, Constant(k.Small));
  c |= Is32(small, k.C) << shift;
  o |= Is32(small, k.O) << shift;
  m |= Is32(small, k.M) << shift;
  if constexpr (requires { masks.Cr; }) {
    masks.Cr |= Is32(v, k.Cr) << shift;
    masks.Lf |= Is32(v, k.Lf) << shift;
    // Compared as signed bytes, those from 0x80 up are below '0'.
    masks.Digit |= Bits32(_mm256_and_si256(_mm256_cmpgt_epi8(v, Constant(k.BelowDigits)),
                                           _mm256_cmpgt_epi8(Constant(k.AboveDigits), v)))
                   << shift;
  }
}

// As WindowMasksOf at the AVX2 level.
[[gnu::target("avx2")]] inline WindowMasks WindowAvx2(const unsigned char* bytes) {
  const Avx2Constants& k = *Hidden(&kAvx2);
  WindowMasks masks;
  Classify32(bytes, k, 0, masks, masks.C, masks.O, masks.M);
  Classify32(bytes + 32, k, 32, masks, masks.C, masks.O, masks.M);
  return masks;
}

}  // namespace recase::detail

#endif
