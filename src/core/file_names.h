// The words a source makes names of its own: those an OPTION NOKEYWORD line
// takes out of the reserved set, and in the modes those the source defines.
// A token spelled like one of them, in any case, is written as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/spelling_table.h"

namespace recase {

class FileNames {
 public:
  // Keeps word, folded to capitals, where the list holds it: no other word
  // is ever respelled, so the set never outgrows the list.
  void Add(const SpellingTable& spelling, const unsigned char* word, std::size_t n);
  // Whether the n bytes of token spell a word of the set, in any case: most
  // tokens are turned away by their length and first character before the
  // search.
  bool Has(const unsigned char* token, std::size_t n) const;
  bool Empty() const { return count_ == 0; }
  // The words held; the set only grows until it is cleared.
  std::size_t Count() const { return count_; }
  void Clear();
  void Merge(const FileNames& other);
  // Takes every word of the set out of spelling (SpellingTable::TakeOut).
  void TakeOutOf(SpellingTable& spelling) const;

 private:
  // A word folded to capitals, zero past its end, compared a whole word at
  // a time; all zero in a free slot.
  static constexpr std::size_t kKeyWords = (kKeyWordLength + 7) / 8;
  struct Key {
    std::uint64_t Word[kKeyWords] = {};
  };
  static constexpr std::size_t kFirstSlots = 64;

  static constexpr std::size_t kNone = ~std::size_t{0};

  // The bit of firsts_ of a word's first character, in any case.
  static unsigned FirstBit(unsigned char c) { return (c >= 'a' && c <= 'z' ? c - 0x20u : c) & 63u; }
  static Key KeyOf(const unsigned char* word, std::size_t n);
  // The first slot to look in for a key whose first word is first and whose
  // other words are all zero.
  std::size_t StartOf(std::uint64_t first) const;
  // The slot that holds key, or the free one where it would go.
  std::size_t FreeOrHolding(const Key& key) const;
  // The slot that holds key, or kNone.
  std::size_t SlotOf(const Key& key) const;
  // Whether the set holds the token of 1 to 8 bytes.
  bool HoldsShort(const unsigned char* token, std::size_t n) const;
  void Insert(const Key& key);

  // An open-addressing set, at most half full.
  std::vector<Key> slots_;
  std::size_t count_ = 0;
  // The lengths of the words and their first characters (by their low six
  // bits), which turn most tokens away before the search.
  std::uint64_t lengths_ = 0;
  std::uint64_t firsts_ = 0;
};

// What a run of lines asks of a source's own words: its names (null where
// it has none) and whether comments may switch the conversion.
struct RunWords {
  const FileNames* Names = nullptr;
  bool Switches = false;
  // The run's spelling table holds none of the names: a token spelled like
  // one finds no word there and is written as it stands.
  bool NamesOutOfTable = false;
};

// Whether the first token of the n bytes of a line (before its tail) is
// OPTION, in any case: a cheap look at its first bytes.
bool BeginsWithOption(const unsigned char* code, std::size_t n);

// Takes into names the words of each NOKEYWORD:<...> item of the OPTION
// directive that begins the n bytes of a line's code part (the bytes before
// its tail): "OPTION CASEMAP:NONE, NOKEYWORD:<Length, Mask>". A line that is
// no such directive adds nothing.
void NoteNoKeywords(const unsigned char* code, std::size_t n, const SpellingTable& spelling, FileNames& names);

// The length of the code part of the n bytes of a line: up to the first ; ' or ".
std::size_t CodePartLength(const unsigned char* line, std::size_t n);

}  // namespace recase
