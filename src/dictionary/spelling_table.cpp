#include "dictionary/spelling_table.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/memory.h"
#include "common/short_string.h"
#include "dictionary/word_index.h"
#include "dictionary/word_list.h"
#include "dictionary/word_lookup.h"

namespace recase {
namespace {

// A token's key is its bytes with bit 5 cleared, in three words. On token
// characters that fold is one to one and makes small letters capitals, so
// it matches exactly what the lookup's upper-case copy matches; no token
// character folds to 0, so the zero bytes past the token tell its length.
constexpr std::uint64_t kFoldMask = 0xDFDFDFDFDFDFDFDFULL;
constexpr int kKeyWords = 3;
static_assert(kRespellReach == kKeyWords * sizeof(std::uint64_t));
static_assert(kLongestListedToken < kRespellReach);

struct Key {
  std::uint64_t Word[kKeyWords];
};

// The bytes of the first length of the 24 bytes, per word.
struct LengthMasks {
  std::uint64_t Word[kLongestListedToken + 1][kKeyWords] = {};
  constexpr LengthMasks() {
    for (std::size_t n = 0; n <= kLongestListedToken; ++n)
      for (std::size_t b = 0; b < n; ++b) Word[n][b / 8] |= 0xFFULL << (8 * (b % 8));
  }
};
constexpr LengthMasks kLengthMasks{};

std::uint64_t Load(const unsigned char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

void Store(unsigned char* at, std::uint64_t word) { std::memcpy(at, &word, sizeof word); }

Key KeyOf(const unsigned char* token, std::size_t length) {
  const std::uint64_t* masks = kLengthMasks.Word[length];
  Key key;
  for (int i = 0; i < kKeyWords; ++i) key.Word[i] = Load(token + 8 * i) & masks[i] & kFoldMask;
  return key;
}

// The spellings of one word under the three rules, in the order of CaseRule.
struct Spellings {
  unsigned char Rule[3][kRespellReach];
};

struct Entry {
  Key Word{};
  std::uint32_t Length = 0;  // 0 in a free entry
  std::uint32_t Index = 0;   // into the spellings
};

// Open addressing with linear probing, at most half full. Beside each entry
// a tag, a few bits of its hash and never 0 in a used one, so that a token
// that is no word is mostly turned away by the small array of tags alone.
Entry* Entries = nullptr;
std::uint16_t* Tags = nullptr;
std::size_t Mask = 0;
int Shift = 64;
Spellings* AllSpellings = nullptr;
std::uint32_t SpellingCount = 0;

std::uint64_t HashOf(const Key& key, std::size_t length) {
  return key.Word[0] * 0x9E3779B97F4A7C15ULL + key.Word[1] * 0xC2B2AE3D27D4EB4FULL +
         key.Word[2] * 0x165667B19E3779F9ULL + length * 0x27D4EB2F165667C5ULL;
}
std::size_t Home(std::uint64_t hash) { return static_cast<std::size_t>(hash >> Shift); }
std::uint16_t TagOf(std::uint64_t hash) { return static_cast<std::uint16_t>(hash | 0x8000); }

bool SameKey(const Entry& entry, const Key& key, std::size_t length) {
  return entry.Length == length && ((entry.Word.Word[0] ^ key.Word[0]) | (entry.Word.Word[1] ^ key.Word[1]) |
                                    (entry.Word.Word[2] ^ key.Word[2])) == 0;
}

const Entry* Find(const Key& key, std::size_t length) {
  const std::uint64_t hash = HashOf(key, length);
  const std::uint16_t tag = TagOf(hash);
  for (std::size_t i = Home(hash);; i = (i + 1) & Mask) {
    if (Tags[i] == 0) return nullptr;
    if (Tags[i] == tag && SameKey(Entries[i], key, length)) return &Entries[i];
  }
}

// What a token can be: capitals and the other token characters, as the
// upper-case copy of a list line holds them.
bool IsUpperTokenWord(std::string_view word) {
  for (char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (!IsTokenChar(byte) || (byte >= 'a' && byte <= 'z')) return false;
  }
  return true;
}

// Calls visit(word) for every word the lookup can find: the runs of 1 to 18
// characters between spaces, and the first 19 characters of longer runs
// after a space, in the upper-case lines.
template <typename Visit>
void ForEachFindable(Visit visit) {
  for (const WordNode* upper = UpperList; upper->Next != nullptr; upper = upper->Next) {
    const std::string_view line = upper->Line.View();
    for (std::size_t space = line.find(' '); space != std::string_view::npos;) {
      const std::size_t next = line.find(' ', space + 1);
      const std::size_t end = next == std::string_view::npos ? line.size() : next;
      const std::size_t length = end - space - 1;
      if (length >= kLongestListedToken)
        visit(line.substr(space + 1, kLongestListedToken));
      else if (length != 0 && next != std::string_view::npos)
        visit(line.substr(space + 1, length));
      space = next;
    }
  }
}

void Insert(std::string_view word) {
  if (!IsUpperTokenWord(word)) return;
  WordPlace place;
  if (!FindWordPlace(word, place)) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
  unsigned char padded[kRespellReach] = {};
  std::memcpy(padded, bytes, word.size());
  const Key key = KeyOf(padded, word.size());
  const std::uint64_t hash = HashOf(key, word.size());
  std::size_t i = Home(hash);
  for (; Tags[i] != 0; i = (i + 1) & Mask)
    if (SameKey(Entries[i], key, word.size())) return;
  Spellings& spellings = AllSpellings[SpellingCount];
  for (CaseRule rule : {CaseRule::AsListed, CaseRule::Upper, CaseRule::Lower}) {
    const std::string_view spelling = LookupToken(word, rule);
    std::memcpy(spellings.Rule[static_cast<int>(rule)], spelling.data(), spelling.size());
  }
  Entries[i] = {key, static_cast<std::uint32_t>(word.size()), SpellingCount++};
  Tags[i] = TagOf(hash);
}

}  // namespace

void BuildSpellingTable() {
  std::size_t words = 0;
  ForEachFindable([&](std::string_view) { ++words; });
  std::size_t size = 16;
  Shift = 60;
  while (size < 2 * words) {
    size *= 2;
    --Shift;
  }
  Entries = TakeArray<Entry>(size, FailPoint::WordListIndex);
  Tags = TakeArray<std::uint16_t>(size, FailPoint::WordListIndex);
  Mask = size - 1;
  AllSpellings = TakeArray<Spellings>(words == 0 ? 1 : words, FailPoint::WordListIndex);
  SpellingCount = 0;
  ForEachFindable(Insert);
}

bool RespellToken(const unsigned char* token, unsigned char* to, std::size_t length, CaseRule rule) {
  // The token's words are loaded once, for its key and for what follows it;
  // all loads come before the stores, as to may be token itself.
  const std::uint64_t* masks = kLengthMasks.Word[length];
  const std::uint64_t was[kKeyWords] = {Load(token), Load(token + 8), Load(token + 16)};
  Key key;
  for (int i = 0; i < kKeyWords; ++i) key.Word[i] = was[i] & masks[i] & kFoldMask;
  const Entry* entry = Find(key, length);
  if (entry == nullptr) return false;
  const unsigned char* spelling = AllSpellings[entry->Index].Rule[static_cast<int>(rule)];
  const std::uint64_t now[kKeyWords] = {Load(spelling), Load(spelling + 8), Load(spelling + 16)};
  for (int i = 0; i < kKeyWords; ++i) Store(to + 8 * i, (now[i] & masks[i]) | (was[i] & ~masks[i]));
  return true;
}

}  // namespace recase
