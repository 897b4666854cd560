// The spelling of every token that a word list can respell, under each
// case rule, in one small table probed with the token's own bytes. Built
// from the lookup once the list is loaded, so the two always agree; the
// conversion asks it for every token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/case_rule.h"
#include "core/word_index.h"

namespace recase {

class WordList;

// The bytes from a token on that Respell reads, and writes at to: the
// caller's buffers must hold them past the token.
inline constexpr std::size_t kRespellReach = 24;

class SpellingTable {
 public:
  // Fills the table from list, whose lines and index are built; takes its
  // memory now.
  void Build(const WordList& list);

  // Writes the list's spelling under rule of the token of length bytes (1 to
  // kKeyWordLength token characters; longer ones pass as they stand) at token
  // to to, followed by the bytes after the token as they stand; true when
  // the list holds it. When it does not, the token is written as it stands.
  bool Respell(const unsigned char* token, unsigned char* to, std::size_t length, CaseRule rule) const {
    if (length > kShortWord) return RespellLong(token, to, length, rule);
    // A short token is found with one read of one bucket and no branch on
    // whether it is found; its bytes and the ones after it are loaded once,
    // before any store, as to may be token itself.
    std::uint64_t was[3];
    std::memcpy(was, token, sizeof was);
    const std::uint64_t within = ~std::uint64_t{0} >> (64 - 8 * length);
    const std::uint64_t key = was[0] & within & kFoldMask;
    const ShortTable& table = short_[static_cast<int>(rule)];
    const ShortBucket& bucket = table.Buckets[(key * kShortHash) >> table.Shift];
    std::uint64_t hit = 0, spelling = 0;
    for (int slot = 0; slot < kShortSlots; ++slot) {
      const std::uint64_t same = Same(bucket.Key[slot] & ~kMark, key);
      hit |= same;
      spelling |= bucket.Spelling[slot] & same;
    }
    // Only where a word was put past this bucket is the token looked for further.
    if (hit == 0 && (bucket.Key[0] & kMark) != 0 && FindFar(table, key, spelling)) hit = ~std::uint64_t{0};
    was[0] = ((spelling | (was[0] & ~within)) & hit) | (was[0] & ~hit);
    std::memcpy(to, was, sizeof was);
    return hit != 0;
  }

  // The table's entries, known only to its code.
  struct Key;
  struct LongBucket;

 private:
  // The words of up to eight characters, whose key is one word.
  static constexpr std::size_t kShortWord = 8;
  static constexpr int kShortSlots = 4;
  static constexpr std::uint64_t kShortHash = 0x9E3779B97F4A7C15ULL;
  // A token's key is its bytes with bit 5 cleared: on token characters that
  // fold is one to one and makes small letters capitals; no token character
  // folds to 0, so the zero bytes past the token tell its length.
  static constexpr std::uint64_t kFoldMask = 0xDFDFDFDFDFDFDFDFULL;
  // No token character has its high bit set, so the first key of a bucket
  // carries the mark that a word was put past it, and a key of 0 is free.
  static constexpr std::uint64_t kMark = std::uint64_t{1} << 63;

  // One cache line: four keys and their spellings under one rule, the bytes
  // past a word's length 0.
  struct alignas(64) ShortBucket {
    std::uint64_t Key[kShortSlots];
    std::uint64_t Spelling[kShortSlots];
  };
  // The short words under one rule, at most half as many as there are slots.
  struct ShortTable {
    ShortBucket* Buckets = nullptr;
    std::size_t Mask = 0;
    int Shift = 64;
  };

  // All ones when a and b are the same, else 0.
  static std::uint64_t Same(std::uint64_t a, std::uint64_t b) { return (a != b) - std::uint64_t{1}; }

  static bool FindFar(const ShortTable& table, std::uint64_t key, std::uint64_t& spelling);
  static bool FindShort(const ShortTable& table, std::uint64_t key, std::uint64_t& spelling);
  void PutShort(ShortTable& table, std::uint64_t key, std::uint64_t spelling);
  bool RespellLong(const unsigned char* token, unsigned char* to, std::size_t length, CaseRule rule) const;
  bool FindCases(const Key& key, std::uint64_t& cases) const;
  void Put(const Key& key, std::uint64_t cases);
  void AddSpelling(const WordList& list, std::string_view word);

  ShortTable short_[3];  // one for each case rule
  LongBucket* long_ = nullptr;
  std::size_t long_mask_ = 0;
  int long_shift_ = 64;
};

}  // namespace recase
