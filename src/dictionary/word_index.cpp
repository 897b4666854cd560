#include "dictionary/word_index.h"

#include <cstring>

#include "common/constants.h"
#include "common/memory.h"

namespace recase {
namespace {

// The longest word whose key, with its space on each side, fits whole.
constexpr std::size_t kFramedLimit = kKeyCapacity - 2;
// The key of a longer token holds the space and this many characters.
constexpr std::size_t kPrefixLength = kKeyCapacity - 1;

struct Slot {
  const WordNode* Upper = nullptr;  // none in a free slot
  const WordNode* Written = nullptr;
  std::uint32_t Hash = 0;
  std::uint8_t Space = 0;
  std::uint8_t Length = 0;
};

// Open addressing with linear probing, never more than half full.
struct Table {
  Slot* Slots = nullptr;
  std::size_t Mask = 0;
};

Table FramedWords;  // words of 1 to 18 characters with a space on each side
Table KeyPrefixes;  // the 19 characters after a space, where they hold no space

std::uint32_t HashOf(std::string_view word) {
  std::uint32_t hash = kWordHashStart;
  for (char c : word) hash = NextWordHash(hash, static_cast<unsigned char>(c));
  return hash;
}

std::string_view WordIn(const Slot& slot) {
  return slot.Upper->Line.Sub(slot.Space + 1, slot.Length);
}

void TakeTable(Table& table, std::size_t entries) {
  std::size_t size = 2;
  while (size < 2 * entries) size *= 2;
  table.Slots = TakeArray<Slot>(size, FailPoint::WordListIndex);
  table.Mask = size - 1;
}

// Words are a few characters long: a plain loop beats a call of memcmp.
bool SameWord(const Slot& slot, std::string_view word) {
  const unsigned char* in_line = slot.Upper->Line.data() + slot.Space;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (in_line[i] != static_cast<unsigned char>(word[i])) return false;
  return true;
}

// The slot that holds word, or the free slot where it belongs.
Slot& SlotFor(const Table& table, std::string_view word, std::uint32_t hash) {
  for (std::size_t i = hash & table.Mask;; i = (i + 1) & table.Mask) {
    Slot& slot = table.Slots[i];
    if (slot.Upper == nullptr) return slot;
    if (slot.Hash == hash && slot.Length == word.size() && SameWord(slot, word)) return slot;
  }
}

// Only the first place of a word is kept.
void Insert(Table& table, const WordNode* upper, const WordNode* written, std::size_t space,
            std::size_t length) {
  const Slot probe{upper, written, 0, static_cast<std::uint8_t>(space),
                   static_cast<std::uint8_t>(length)};
  const std::string_view word = WordIn(probe);
  const std::uint32_t hash = HashOf(word);
  Slot& slot = SlotFor(table, word, hash);
  if (slot.Upper != nullptr) return;
  slot = probe;
  slot.Hash = hash;
}

// Calls visit(upper, written, space, length, framed) for the run of non-space
// characters after every space of every line, in the order of the file.
template <typename Visit>
void ForEachRun(Visit visit) {
  const WordNode* written = WrittenList;
  for (const WordNode* upper = UpperList; upper->Next != nullptr; upper = upper->Next) {
    const Line& line = upper->Line;
    const unsigned char* begin = line.data();
    const unsigned char* end = begin + line.size();
    const void* found = std::memchr(begin, ' ', line.size());
    while (found != nullptr) {
      const auto* space = static_cast<const unsigned char*>(found);
      const auto left = static_cast<std::size_t>(end - space - 1);
      found = std::memchr(space + 1, ' ', left);
      const auto* run_end = found ? static_cast<const unsigned char*>(found) : end;
      visit(upper, written, static_cast<std::size_t>(space - begin + 1),
            static_cast<std::size_t>(run_end - space - 1), found != nullptr);
    }
    written = written->Next;
  }
}

// UpperCopy lowers DEL to '_', a character of names: a word that holds a DEL
// would be found for a name with '_' in its place, and written with the DEL.
// No token holds a DEL, so such a word is never found.
bool HoldsDel(const WordNode* written, std::size_t space, std::size_t length) {
  return std::memchr(written->Line.data() + space, kDel, length) != nullptr;
}

}  // namespace

void BuildWordIndex() {
  std::size_t framed = 0, prefixes = 0;
  ForEachRun([&](const WordNode*, const WordNode*, std::size_t, std::size_t length, bool closed) {
    if (closed && length >= 1 && length <= kFramedLimit) ++framed;
    if (length >= kPrefixLength) ++prefixes;
  });
  TakeTable(FramedWords, framed);
  TakeTable(KeyPrefixes, prefixes);
  ForEachRun([](const WordNode* upper, const WordNode* written, std::size_t space,
                std::size_t length, bool closed) {
    if (closed && length >= 1 && length <= kFramedLimit && !HoldsDel(written, space, length))
      Insert(FramedWords, upper, written, space, length);
    if (length >= kPrefixLength && !HoldsDel(written, space, kPrefixLength))
      Insert(KeyPrefixes, upper, written, space, kPrefixLength);
  });
}

bool FindWordPlace(std::string_view upper_word, WordPlace& place) {
  return FindWordPlace(upper_word, HashOf(upper_word), place);
}

bool FindWordPlace(std::string_view upper_word, std::uint32_t hash, WordPlace& place) {
  const std::size_t length = upper_word.size();
  if (length == 0 || length > kPrefixLength) return false;
  const Table& table = length == kPrefixLength ? KeyPrefixes : FramedWords;
  const Slot& slot = SlotFor(table, upper_word, hash);
  if (slot.Upper == nullptr) return false;
  place = {slot.Upper, slot.Written, slot.Space};
  return true;
}

}  // namespace recase
