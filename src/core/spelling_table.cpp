#include "core/spelling_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/memory.h"
#include "base/short_string.h"
#include "core/word_lookup.h"

namespace recase {

struct SpellingTable::Key {
  std::uint64_t Word[3];
};

namespace {

// A long token's key is its folded bytes in three words; the fold matches
// exactly what the lookup's upper-case copy matches.
using Key = SpellingTable::Key;
constexpr int kKeyWords = 3;
static_assert(sizeof(Key) == kKeyWords * sizeof(std::uint64_t));
static_assert(kRespellReach == kKeyWords * sizeof(std::uint64_t));
static_assert(kKeyWordLength < kRespellReach);

// The bytes of the first length of the 24 bytes, per word.
struct LengthMasks {
  std::uint64_t Word[kKeyWordLength + 1][kKeyWords] = {};
  constexpr LengthMasks() {
    for (std::size_t n = 0; n <= kKeyWordLength; ++n)
      for (std::size_t b = 0; b < n; ++b) Word[n][b / 8] |= 0xFFULL << (8 * (b % 8));
  }
};
constexpr LengthMasks kLengthMasks{};

// Eight bits made eight bytes, each 0x20 where its bit is set.
struct CaseBytes {
  std::uint64_t Of[256] = {};
  constexpr CaseBytes() {
    for (int bits = 0; bits < 256; ++bits)
      for (int b = 0; b < 8; ++b)
        if ((bits >> b) & 1) Of[bits] |= 0x20ULL << (8 * b);
  }
};
constexpr CaseBytes kCaseBytes{};

std::uint64_t Load(const unsigned char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

void Store(unsigned char* at, std::uint64_t word) { std::memcpy(at, &word, sizeof word); }

// A spelling differs from its token only in the case of letters: the
// letters' places and, under a rule, which of them are small, one bit per
// character. Capitals need no bits of their own.
constexpr int kCaseBits = 19;
static_assert(kKeyWordLength <= kCaseBits);
constexpr std::uint64_t kCaseField = (std::uint64_t{1} << kCaseBits) - 1;

std::uint64_t CaseField(std::uint64_t cases, int field) { return (cases >> (kCaseBits * field)) & kCaseField; }

// Above the three fields: the word keeps its listed spelling under U.
constexpr int kKeepsBit = 3 * kCaseBits;
constexpr std::uint64_t kKeepsSpelling = std::uint64_t{1} << kKeepsBit;

// The table of the longer words has buckets of two entries, each at most
// half full. A word goes into the first bucket from its home on that has
// room, and each full bucket it passes is marked, so that a token is looked
// for past its home only where a word was put past it: mostly its home alone
// is read, and both of its entries are compared without a branch. The mark
// (kMark, as in the short words' buckets) stands in the high bit of the
// first entry's case fields, above the fields and their keep bit.
static_assert(3 * kCaseBits + 1 < 63);

struct LongEntry {
  Key Word;
  std::uint64_t Cases;
};

std::uint64_t KeyHash(const Key& key) {
  return key.Word[0] * 0x9E3779B97F4A7C15ULL + key.Word[1] * 0xC2B2AE3D27D4EB4FULL +
         key.Word[2] * 0x165667B19E3779F9ULL;
}

// All ones when the entry holds key, else 0.
std::uint64_t HoldsLong(const LongEntry& entry, const Key& key) {
  const std::uint64_t differ =
      (entry.Word.Word[0] ^ key.Word[0]) | (entry.Word.Word[1] ^ key.Word[1]) | (entry.Word.Word[2] ^ key.Word[2]);
  return (differ != 0) - std::uint64_t{1};
}

}  // namespace

struct alignas(64) SpellingTable::LongBucket {
  LongEntry Slot[2];
};

SpellingTable::SpellingTable() = default;
SpellingTable::~SpellingTable() = default;
SpellingTable::SpellingTable(SpellingTable&&) noexcept = default;
SpellingTable& SpellingTable::operator=(SpellingTable&&) noexcept = default;

SpellingTable::Key SpellingTable::KeyOfWord(const unsigned char* word, std::size_t n) {
  unsigned char padded[kRespellReach] = {};
  std::memcpy(padded, word, n);
  Key key;
  for (int i = 0; i < kKeyWords; ++i) key.Word[i] = Load(padded + 8 * i) & kFoldMask;
  return key;
}

bool SpellingTable::FindFar(const ShortTable& table, std::uint64_t key, std::uint64_t& spelling) {
  for (std::size_t i = static_cast<std::size_t>((key * kShortHash) >> table.Shift);;) {
    i = (i + 1) & table.Mask;
    const ShortBucket& bucket = table.Buckets[i];
    for (int slot = 0; slot < kShortSlots; ++slot)
      if ((bucket.Key[slot] & ~kMark) == key) {
        spelling = bucket.Spelling[slot];
        return true;
      }
    if ((bucket.Key[0] & kMark) == 0) return false;
  }
}

bool SpellingTable::FindShort(const ShortTable& table, std::uint64_t key, std::uint64_t& spelling) {
  const ShortBucket& home = table.Buckets[(key * kShortHash) >> table.Shift];
  for (int slot = 0; slot < kShortSlots; ++slot)
    if ((home.Key[slot] & ~kMark) == key) {
      spelling = home.Spelling[slot];
      return true;
    }
  return (home.Key[0] & kMark) != 0 && FindFar(table, key, spelling);
}

// Puts key's word with its spelling into the first free slot from its home on.
void SpellingTable::PutShort(ShortTable& table, std::uint64_t key, std::uint64_t spelling) {
  for (std::size_t i = static_cast<std::size_t>((key * kShortHash) >> table.Shift);; i = (i + 1) & table.Mask) {
    ShortBucket& bucket = table.Buckets[i];
    for (int slot = 0; slot < kShortSlots; ++slot) {
      if ((bucket.Key[slot] & ~kMark) != 0) continue;
      bucket.Key[slot] |= key;
      bucket.Spelling[slot] = spelling;
      return;
    }
    bucket.Key[0] |= kMark;
  }
}

// The case fields of key's word, a long one, and whether the table holds it.
bool SpellingTable::FindCases(const Key& key, std::uint64_t& cases) const {
  for (std::size_t i = static_cast<std::size_t>(KeyHash(key) >> long_shift_);; i = (i + 1) & long_mask_) {
    const LongBucket& bucket = long_[i];
    const std::uint64_t first = HoldsLong(bucket.Slot[0], key), second = HoldsLong(bucket.Slot[1], key);
    if ((first | second) != 0) {
      cases = ((bucket.Slot[0].Cases & first) | (bucket.Slot[1].Cases & second)) & ~kMark;
      return true;
    }
    if ((bucket.Slot[0].Cases & kMark) == 0) return false;
  }
}

// Puts the long word of key with its case fields into the first free entry
// from its home on.
void SpellingTable::Put(const Key& key, std::uint64_t cases) {
  for (std::size_t i = static_cast<std::size_t>(KeyHash(key) >> long_shift_);; i = (i + 1) & long_mask_) {
    LongBucket& bucket = long_[i];
    for (LongEntry& entry : bucket.Slot) {
      if ((entry.Word.Word[0] | entry.Word.Word[1] | entry.Word.Word[2]) != 0) continue;
      entry.Word = key;
      entry.Cases = (entry.Cases & kMark) | cases;
      return;
    }
    bucket.Slot[0].Cases |= kMark;
  }
}

namespace {

// What a token can be: capitals and the other token characters, as the
// upper-case copy of a list line holds them.
bool IsUpperTokenWord(std::string_view word) {
  for (char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (!IsTokenChar(byte) || (byte >= 'a' && byte <= 'z')) return false;
  }
  return true;
}

// The small letters of the lookup's spelling under rule of word, which the
// index found at place.
std::uint64_t SmallLetters(const WordPlace& place, std::string_view word, CaseRule rule) {
  KeyString key;
  const std::string_view spelling = SpellingAt(place, word, rule, key);
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < spelling.size(); ++i)
    if (spelling[i] >= 'a' && spelling[i] <= 'z') bits |= std::uint64_t{1} << i;
  return bits;
}

// The 0x20 bytes of the 19 bits of a case field, in three words.
void CaseWords(std::uint64_t bits, std::uint64_t words[kKeyWords]) {
  words[0] = kCaseBytes.Of[bits & 0xFF];
  words[1] = kCaseBytes.Of[(bits >> 8) & 0xFF];
  words[2] = kCaseBytes.Of[bits >> 16];
}

// Buckets for words: a power of two, at least as many.
std::size_t BucketsFor(std::size_t words, int& shift) {
  std::size_t size = 16;
  shift = 60;
  while (size < words) {
    size *= 2;
    --shift;
  }
  return size;
}

}  // namespace

// The small letters of a word under rule, from its case fields.
std::uint64_t SmallUnder(std::uint64_t cases, CaseRule rule) {
  // Under U a word that keeps its spelling takes its listed small letters.
  if (rule == CaseRule::Upper)
    return CaseField(cases, 1) & (std::uint64_t{0} - ((cases & kKeepsSpelling) >> kKeepsBit));
  return CaseField(cases, rule == CaseRule::AsListed ? 1 : 2);
}

void SpellingTable::AddSpelling(WordLine line, std::size_t space, std::size_t length) {
  const std::string_view word = line.Upper().Sub(space + 1, length);
  // A place where the word holds a DEL is passed over, as by the lookup.
  if (!IsUpperTokenWord(word) || std::memchr(line.Written().data() + space, kDel, length) != nullptr) return;
  const WordPlace place{line, static_cast<std::uint8_t>(space)};
  const Key key = KeyOfWord(reinterpret_cast<const unsigned char*>(word.data()), word.size());
  // Only the first place of a word counts.
  const bool is_short = word.size() <= kShortWord;
  std::uint64_t found = 0;
  if (is_short ? FindShort(short_, key.Word[0], found) : FindCases(key, found)) return;
  if (word[0] >= '0' && word[0] <= '9') digit_begins_word_ = true;
  std::uint64_t letters = 0;
  for (std::size_t c = 0; c < word.size(); ++c)
    if (word[c] >= 'A' && word[c] <= 'Z') letters |= std::uint64_t{1} << c;
  const std::uint64_t listed = SmallLetters(place, word, CaseRule::AsListed);
  const std::uint64_t keeps = listed != 0 && SmallLetters(place, word, CaseRule::Upper) == listed ? kKeepsSpelling : 0;
  const std::uint64_t cases =
      letters | listed << kCaseBits | SmallLetters(place, word, CaseRule::Lower) << (2 * kCaseBits) | keeps;
  if (!is_short) {
    Put(key, cases);
    const std::uint64_t beginning = key.Word[0] | kLongKey;
    std::uint64_t spelling = 0;
    if (FindShort(short_, beginning, spelling)) return;
    PutShort(short_, beginning, kGoLong);
    return;
  }
  std::uint64_t bits = 0;
  for (std::size_t c = 0; c < word.size(); ++c) {
    if ((CaseField(cases, 0) >> c) & 1) bits |= kLetterBits & (0xFFULL << (8 * c));
    for (CaseRule rule : {CaseRule::AsListed, CaseRule::Upper, CaseRule::Lower})
      if ((SmallUnder(cases, rule) >> c) & 1) bits |= kSmallBits << static_cast<int>(rule) & (0xFFULL << (8 * c));
  }
  PutShort(short_, key.Word[0], bits);
}

void SpellingTable::Build(WordLine first, WordLine end) {
  // The words, each counted at its first place alone: a word that the list
  // repeats takes one entry. The index that counts them is gone before the
  // table takes its memory.
  std::size_t short_words = 0, long_words = 0;
  {
    WordIndex index;
    index.Build(first, end);
    ForEachFindableWord(first, end, [&](WordLine line, std::size_t space, std::size_t length) {
      WordPlace place;
      if (index.Find(line.Upper().Sub(space + 1, length), place) && place.Line == line && place.Space == space)
        ++(length <= kShortWord ? short_words : long_words);
    });
  }
  *this = SpellingTable{};
  // Two words a bucket of four, on the mean.
  const std::size_t size = BucketsFor((short_words + long_words + 1) / 2, short_.Shift);
  short_.Buckets = TakeArray<ShortBucket>(size, FailPoint::WordListIndex);
  short_.Mask = size - 1;
  const std::size_t long_size = BucketsFor(long_words, long_shift_);
  long_ = TakeArray<LongBucket>(long_size, FailPoint::WordListIndex);
  long_mask_ = long_size - 1;
  // In the order of the file, so that the first place of each word is the
  // one the lookup finds.
  ForEachFindableWord(first, end,
                      [&](WordLine line, std::size_t space, std::size_t length) { AddSpelling(line, space, length); });
}

void SpellingTable::CopyFrom(const SpellingTable& other) {
  const std::size_t short_size = other.short_.Buckets != nullptr ? other.short_.Mask + 1 : 0;
  const std::size_t long_size = other.long_ != nullptr ? other.long_mask_ + 1 : 0;
  own_short_ = short_size != 0 ? std::make_unique_for_overwrite<ShortBucket[]>(short_size) : nullptr;
  own_long_ = long_size != 0 ? std::make_unique_for_overwrite<LongBucket[]>(long_size) : nullptr;
  if (short_size != 0) std::copy_n(other.short_.Buckets, short_size, own_short_.get());
  if (long_size != 0) std::copy_n(other.long_, long_size, own_long_.get());
  short_ = {own_short_.get(), other.short_.Mask, other.short_.Shift};
  long_ = own_long_.get();
  long_mask_ = other.long_mask_;
  long_shift_ = other.long_shift_;
  digit_begins_word_ = other.digit_begins_word_;
}

void SpellingTable::TakeOut(const unsigned char* word, std::size_t n) {
  if (n == 0 || n > kKeyWordLength || short_.Buckets == nullptr) return;
  const Key key = KeyOfWord(word, n);
  // The slot keeps the mark of the words put past it. A long word's
  // beginning stays in the short words: a token that begins like it goes on
  // to the long words and finds nothing there.
  if (n <= kShortWord) {
    for (std::size_t i = static_cast<std::size_t>((key.Word[0] * kShortHash) >> short_.Shift);;
         i = (i + 1) & short_.Mask) {
      ShortBucket& bucket = short_.Buckets[i];
      for (int slot = 0; slot < kShortSlots; ++slot)
        if ((bucket.Key[slot] & ~kMark) == key.Word[0]) {
          bucket.Key[slot] = (bucket.Key[slot] & kMark) | kGone;
          bucket.Spelling[slot] = 0;
          return;
        }
      if ((bucket.Key[0] & kMark) == 0) return;
    }
  }
  for (std::size_t i = static_cast<std::size_t>(KeyHash(key) >> long_shift_);; i = (i + 1) & long_mask_) {
    LongBucket& bucket = long_[i];
    for (LongEntry& entry : bucket.Slot)
      if (HoldsLong(entry, key) != 0) {
        entry.Word = Key{{kGone, kGone, kGone}};
        entry.Cases &= kMark;
        return;
      }
    if ((bucket.Slot[0].Cases & kMark) == 0) return;
  }
}

bool SpellingTable::RespellLong(const unsigned char* token, unsigned char* to, std::size_t length,
                                CaseRule rule) const {
  // The token's words are loaded once, for its key and for the spelling;
  // all loads come before the stores, as to may be token itself. A token
  // that is no word is written as it stands.
  const std::uint64_t* masks = kLengthMasks.Word[length];
  const std::uint64_t was[kKeyWords] = {Load(token), Load(token + 8), Load(token + 16)};
  Key key;
  for (int i = 0; i < kKeyWords; ++i) key.Word[i] = was[i] & masks[i] & kFoldMask;
  std::uint64_t cases = 0;
  const bool found = FindCases(key, cases);
  // The letters made capitals, then the small ones set small again.
  std::uint64_t letters[kKeyWords], small[kKeyWords];
  CaseWords(CaseField(cases, 0), letters);
  CaseWords(SmallUnder(cases, rule), small);
  for (int i = 0; i < kKeyWords; ++i) Store(to + 8 * i, (was[i] & ~letters[i]) | small[i]);
  return found;
}

}  // namespace recase
