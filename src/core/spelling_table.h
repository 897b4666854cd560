// The spelling of every token that a word list can respell, under each
// case rule, in one small table probed with the token's own bytes. Built
// from the lookup once the list is loaded, so the two always agree; the
// conversion asks it for every token.
#pragma once

#include <cstddef>
#include <cstdint>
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
  bool Respell(const unsigned char* token, unsigned char* to, std::size_t length, CaseRule rule) const;

  // The table's entries, known only to its code.
  struct Key;
  struct ShortBucket;
  struct LongBucket;

 private:
  bool FindCases(const Key& key, std::uint64_t& cases) const;
  void Put(const Key& key, std::uint64_t cases);
  void AddSpelling(const WordList& list, std::string_view word);

  ShortBucket* short_ = nullptr;
  std::uint64_t* short_cases_ = nullptr;  // two for each short bucket
  std::size_t short_mask_ = 0;
  int short_shift_ = 64;
  LongBucket* long_ = nullptr;
  std::size_t long_mask_ = 0;
  int long_shift_ = 64;
};

}  // namespace recase
