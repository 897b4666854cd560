// An index over the words of the word list, so that a lookup costs the same
// whatever the length of the list. Built once while the list is loaded.
#pragma once

#include <cstdint>
#include <string_view>

#include "dictionary/word_list.h"

namespace recase {

// Where a word stands in the list: the nodes of its line in both lists.
struct WordPlace {
  const WordNode* Upper = nullptr;
  const WordNode* Written = nullptr;
  std::uint8_t Space = 0;  // 1-based position of the space before the word
};

// Indexes UpperList and WrittenList; takes all the memory the index needs.
void BuildWordIndex();

// The hash of a word in the index, taken one character at a time from
// kWordHashStart, so that a caller can take it while it builds the word.
inline constexpr std::uint32_t kWordHashStart = 2166136261u;
inline std::uint32_t NextWordHash(std::uint32_t hash, unsigned char c) {
  return (hash ^ c) * 16777619u;
}

// The first place, in the order of the file and from the left of each line,
// where upper_word (no spaces in it) follows a space: for 1 to 18 characters
// with a space after it too, for 19 characters whatever follows. Words of
// other lengths are never found. hash is the word's hash.
bool FindWordPlace(std::string_view upper_word, std::uint32_t hash, WordPlace& place);
bool FindWordPlace(std::string_view upper_word, WordPlace& place);

}  // namespace recase
