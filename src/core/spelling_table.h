// The spelling of every token that a word list can respell, under each
// case rule, in one small table probed with the token's own bytes. Built
// from the lookup once the list is loaded, so the two always agree; the
// conversion asks it for every token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/case_rule.h"
#include "core/word_index.h"
#include "core/x86.h"

namespace recase {

namespace detail {
// The words of up to eight characters, whose key is one word.
inline constexpr std::size_t kShortWord = 8;
// In the key of a token longer than kShortWord, the high bit of a byte that
// a token character never sets.
inline constexpr std::uint64_t kLongKey = std::uint64_t{1} << 55;

// For each length of a token, the bytes of its first word that belong to it,
// and kLongKey where it is longer than kShortWord.
struct KeyBits {
  std::uint64_t Within = 0;
  std::uint64_t Long = 0;
};
struct KeyBitsTable {
  KeyBits Of[kKeyWordLength + 1] = {};
  constexpr KeyBitsTable() {
    for (std::size_t n = 1; n <= kKeyWordLength; ++n) {
      Of[n].Within = ~std::uint64_t{0} >> (64 - 8 * (n < kShortWord ? n : kShortWord));
      Of[n].Long = n > kShortWord ? kLongKey : 0;
    }
  }
};
inline constexpr KeyBitsTable kKeyBits{};

}  // namespace detail

// The bytes from a token on that Respell reads, and writes at to: the
// caller's buffers must hold them past the token.
inline constexpr std::size_t kRespellReach = 24;

class SpellingTable {
 public:
  SpellingTable();
  ~SpellingTable();
  SpellingTable(SpellingTable&&) noexcept;
  SpellingTable& operator=(SpellingTable&&) noexcept;

  // Fills the table from the lines from first up to end; takes its memory
  // now.
  void Build(WordLine first, WordLine end);

  // Makes this table a copy of other in memory of its own.
  void CopyFrom(const SpellingTable& other);
  // Takes the word of the n bytes at word (token characters, in any case)
  // out of the table, so that a token spelled like it is no word.
  void TakeOut(const unsigned char* word, std::size_t n);

  // Writes the list's spelling under rule of the token of length bytes (1 to
  // kKeyWordLength token characters; longer ones pass as they stand) at token
  // to to, which holds a copy of the token and of what follows it; true when
  // the list holds it. Of the kRespellReach bytes from to, those past the
  // token are left or written as they stand, and so is a token that is no
  // word.
  bool Respell(const unsigned char* token, unsigned char* to, std::size_t length, CaseRule rule) const;

  // Whether a word of the list begins with a digit: where none does, a token
  // that does is no word.
  bool DigitBeginsWord() const { return digit_begins_word_; }

  // Respell under one rule, in a value that a loop over many tokens keeps in
  // its registers; it lasts as long as the table.
  class Speller;
  Speller For(CaseRule rule) const;

  // The table's entries, known only to its code.
  struct Key;
  struct LongBucket;

 private:
  static constexpr std::size_t kShortWord = detail::kShortWord;
  static constexpr int kShortSlots = 4;
  static constexpr std::uint64_t kShortHash = 0x9E3779B97F4A7C15ULL;
  // A token's key is its bytes with bit 5 cleared: on token characters that
  // fold is one to one and makes small letters capitals; no token character
  // folds to 0, so the zero bytes past the token tell its length.
  static constexpr std::uint64_t kFoldMask = 0xDFDFDFDFDFDFDFDFULL;
  // No token character has its high bit set, so the first key of a bucket
  // carries the mark that a word was put past it, and a key of 0 is free.
  static constexpr std::uint64_t kMark = std::uint64_t{1} << 63;
  // The key left where a word was taken out: its slot stays taken, so that
  // the words put past it are still found, and no token's key is it.
  static constexpr std::uint64_t kGone = 0x0080808080808080ULL;
  static constexpr std::uint64_t kLongKey = detail::kLongKey;
  // The spelling of a long token's key, which sends the token on to the
  // table of long words.
  static constexpr std::uint64_t kGoLong = std::uint64_t{1} << 63;

  // The case bits of a short word, in the byte of each of its characters:
  // the bit of 0x20 where it is a letter, and the bit of 1 << r where it is
  // small under the case rule r. A token's spelling comes of them with no
  // table between.
  static constexpr std::uint64_t kLetterBits = 0x2020202020202020ULL;
  static constexpr std::uint64_t kSmallBits = 0x0101010101010101ULL;
  static constexpr int kSmallToLetter = 5;

  // One cache line: four keys and their words' case bits, or kGoLong.
  struct alignas(64) ShortBucket {
    std::uint64_t Key[kShortSlots];
    std::uint64_t Spelling[kShortSlots];
  };
  // The short words and the beginnings of the long ones, under every rule
  // at once, at most half as many as there are slots.
  struct ShortTable {
    ShortBucket* Buckets = nullptr;
    std::size_t Mask = 0;
    int Shift = 64;
  };

  // All ones when a and b are the same, else 0.
  static std::uint64_t Same(std::uint64_t a, std::uint64_t b) { return (a != b) - std::uint64_t{1}; }

  // Hit all ones and spelling that of key where one of the bucket's slots
  // holds it, else both 0; the four keys compared together.
  static void FindInBucket(const ShortBucket& bucket, std::uint64_t key, std::uint64_t& hit, std::uint64_t& spelling) {
#if defined(__SSE2__)
    static_assert(kShortSlots == 4);
    const __m128i wanted = _mm_set1_epi64x(static_cast<long long>(key));
    const __m128i unmarked = _mm_set_epi64x(-1, static_cast<long long>(~kMark));
    const __m128i* keys = reinterpret_cast<const __m128i*>(bucket.Key);
    const __m128i* spellings = reinterpret_cast<const __m128i*>(bucket.Spelling);
    // Equal halves of 32 bits, then both halves of a slot equal.
    __m128i low = _mm_cmpeq_epi32(_mm_and_si128(_mm_load_si128(keys), unmarked), wanted);
    __m128i high = _mm_cmpeq_epi32(_mm_load_si128(keys + 1), wanted);
    low = _mm_and_si128(low, _mm_shuffle_epi32(low, _MM_SHUFFLE(2, 3, 0, 1)));
    high = _mm_and_si128(high, _mm_shuffle_epi32(high, _MM_SHUFFLE(2, 3, 0, 1)));
    __m128i found =
        _mm_or_si128(_mm_and_si128(low, _mm_load_si128(spellings)), _mm_and_si128(high, _mm_load_si128(spellings + 1)));
    found = _mm_or_si128(found, _mm_unpackhi_epi64(found, found));
    spelling = static_cast<std::uint64_t>(_mm_cvtsi128_si64(found));
    hit = 0 - std::uint64_t{_mm_movemask_epi8(_mm_or_si128(low, high)) != 0};
#else
    hit = Same(bucket.Key[0] & ~kMark, key);
    spelling = bucket.Spelling[0] & hit;
    for (int slot = 1; slot < kShortSlots; ++slot) {
      const std::uint64_t same = Same(bucket.Key[slot], key);
      hit |= same;
      spelling |= bucket.Spelling[slot] & same;
    }
#endif
  }

#if RECASE_X86
  // The same in one 32-byte step, for a loop built for AVX2.
  [[gnu::target("avx2")]] static void FindInBucketWide(const ShortBucket& bucket, std::uint64_t key, std::uint64_t& hit,
                                                       std::uint64_t& spelling) {
    static_assert(kShortSlots == 4);
    const __m256i unmarked = _mm256_set_epi64x(-1, -1, -1, static_cast<long long>(~kMark));
    const __m256i keys = _mm256_and_si256(_mm256_load_si256(reinterpret_cast<const __m256i*>(bucket.Key)), unmarked);
    const __m256i same = _mm256_cmpeq_epi64(keys, _mm256_set1_epi64x(static_cast<long long>(key)));
    const __m256i found = _mm256_and_si256(same, _mm256_load_si256(reinterpret_cast<const __m256i*>(bucket.Spelling)));
    __m128i half = _mm_or_si128(_mm256_castsi256_si128(found), _mm256_extracti128_si256(found, 1));
    half = _mm_or_si128(half, _mm_unpackhi_epi64(half, half));
    spelling = static_cast<std::uint64_t>(_mm_cvtsi128_si64(half));
    hit = 0 - std::uint64_t{_mm256_movemask_pd(_mm256_castsi256_pd(same)) != 0};
  }
#endif

  // The key of a word of 1 to kKeyWordLength token characters, in any case.
  static Key KeyOfWord(const unsigned char* word, std::size_t n);
  static bool FindFar(const ShortTable& table, std::uint64_t key, std::uint64_t& spelling);
  static bool FindShort(const ShortTable& table, std::uint64_t key, std::uint64_t& spelling);
  void PutShort(ShortTable& table, std::uint64_t key, std::uint64_t spelling);
  bool RespellLong(const unsigned char* token, unsigned char* to, std::size_t length, CaseRule rule) const;
  bool FindCases(const Key& key, std::uint64_t& cases) const;
  void Put(const Key& key, std::uint64_t cases);
  // The word of length characters after the space at space in line.
  void AddSpelling(WordLine line, std::size_t space, std::size_t length);

  ShortTable short_;
  LongBucket* long_ = nullptr;
  std::size_t long_mask_ = 0;
  int long_shift_ = 64;
  bool digit_begins_word_ = false;
  // The memory of a copy; a built table's is the program's own.
  std::unique_ptr<ShortBucket[]> own_short_;
  std::unique_ptr<LongBucket[]> own_long_;
};

class SpellingTable::Speller {
 public:
  // As SpellingTable::Respell under the rule.
  bool Respell(const unsigned char* token, unsigned char* to, std::size_t length) const {
    return Spell<false>(token, to, length);
  }
  // As Respell, but true only where the spelling written differs from the
  // token: the same test for a word and for a token that is none.
  bool RespellChanged(const unsigned char* token, unsigned char* to, std::size_t length) const {
    return Spell<true>(token, to, length);
  }
#if RECASE_X86
  // The same, for a loop built for AVX2.
  [[gnu::target("avx2")]] bool RespellWide(const unsigned char* token, unsigned char* to, std::size_t length) const {
    return Spell<false, true>(token, to, length);
  }
  [[gnu::target("avx2")]] bool RespellChangedWide(const unsigned char* token, unsigned char* to,
                                                  std::size_t length) const {
    return Spell<true, true>(token, to, length);
  }
#endif

 private:
  template <bool kTellChange, bool kWide = false>
  [[gnu::always_inline]] bool Spell(const unsigned char* token, unsigned char* to, std::size_t length) const {
    // A token is looked for with one read of one bucket and no branch on
    // whether it is found: a short one by its bytes, a longer one by its
    // first eight and the mark of its length, which leads on to the table of
    // long words only where a long word begins with them.
    std::uint64_t was;
    std::memcpy(&was, token, sizeof was);
    const detail::KeyBits& bits = detail::kKeyBits.Of[length];
    const std::uint64_t within = bits.Within;
    const std::uint64_t key = (was & within & kFoldMask) | bits.Long;
    const ShortBucket& bucket = table_.Buckets[(key * kShortHash) >> table_.Shift];
    std::uint64_t hit = 0, spelling = 0;
#if RECASE_X86
    if constexpr (kWide) FindInBucketWide(bucket, key, hit, spelling);
    else FindInBucket(bucket, key, hit, spelling);
#else
    FindInBucket(bucket, key, hit, spelling);
#endif
    // Only where a word was put past this bucket is the token looked for further.
    if ((bucket.Key[0] & kMark) != 0 && hit == 0 && FindFar(table_, key, spelling)) hit = ~std::uint64_t{0};
    if ((spelling & kGoLong) != 0) {
      const bool found = owner_->RespellLong(token, to, length, rule_);
      return kTellChange ? found && std::memcmp(to, token, length) != 0 : found;
    }
    // A word's letters are made capitals and then its small ones small; a
    // token that is no word has no case bits, and stands.
    const std::uint64_t now = (was & ~(spelling & kLetterBits)) | ((spelling << small_shift_) & kLetterBits);
    std::memcpy(to, &now, sizeof now);
    return kTellChange ? now != was : hit != 0;
  }

  friend class SpellingTable;
  Speller(const SpellingTable& owner, CaseRule rule)
      : table_(owner.short_), owner_(&owner), rule_(rule), small_shift_(kSmallToLetter - static_cast<int>(rule)) {}

  ShortTable table_;
  const SpellingTable* owner_;
  CaseRule rule_;
  // Moves a word's small bits under the rule to the letter bit of each byte.
  int small_shift_;
};

inline SpellingTable::Speller SpellingTable::For(CaseRule rule) const { return Speller(*this, rule); }

inline bool SpellingTable::Respell(const unsigned char* token, unsigned char* to, std::size_t length,
                                   CaseRule rule) const {
  return For(rule).Respell(token, to, length);
}

}  // namespace recase
