#include "dictionary/word_lookup.h"

#include "dictionary/find_substring.h"
#include "dictionary/word_index.h"
#include "dictionary/word_list.h"
#include "driver/command_line.h"

namespace recase {

KeyString LookupKey;

namespace {

// The most characters of a token that the key holds, after its space.
constexpr std::size_t kKeyTokenChars = kKeyCapacity - 1;

// Searches the lines one by one for the whole key. Only the empty token and
// tokens that hold a space come here; the scanner makes neither.
bool SearchLines(WordPlace& place) {
  const WordNode* written = WrittenList;
  for (const WordNode* upper = UpperList; upper->Next != nullptr; upper = upper->Next) {
    if (std::uint8_t p = FindSubstring(LookupKey.View(), upper->Line.View())) {
      place = {upper, written, p};
      return true;
    }
    written = written->Next;
  }
  return false;
}

// Tokens of 20 or more characters are never found, so they always pass as
// they stand.
bool FindToken(std::size_t length, bool has_space, std::uint32_t hash, WordPlace& place) {
  if (length > kKeyTokenChars) return false;
  if (length == 0 || has_space) return SearchLines(place);
  return FindWordPlace(LookupKey.Sub(2, length), hash, place);
}

}  // namespace

void LookupToken(const TokenString& token, Line& code_out) {
  const std::size_t length = token.size();
  const std::size_t taken = length < kKeyTokenChars ? length : kKeyTokenChars;
  // The key is written in place; the word's hash is taken and a space in the
  // token noted on the way.
  unsigned char* key = LookupKey.data();
  bool has_space = false;
  std::uint32_t hash = kWordHashStart;
  key[0] = ' ';
  for (std::size_t i = 0; i < taken; ++i) {
    const unsigned char c = UpperByte(token[i]);
    has_space |= c == ' ';
    hash = NextWordHash(hash, c);
    key[i + 1] = c;
  }
  std::size_t key_length = taken + 1;
  if (key_length < kKeyCapacity) key[key_length++] = ' ';  // no room for it after 19 characters
  LookupKey.Length = static_cast<std::uint8_t>(key_length);

  WordPlace place;
  if (!FindToken(length, has_space, hash, place)) {
    code_out.AppendPart(token, 1, kTokenCapacity);
    return;
  }
  if (UpperAll) {
    LookupKey.AssignPart(place.Upper->Line, place.Space + 1, length);
  } else {
    LookupKey.AssignPart(place.Written->Line, place.Space + 1, length);
    if (LowerAll && LookupKey == UpperCopy(LookupKey)) LowerInPlace(LookupKey);
  }
  code_out.AppendPart(LookupKey, 1, kKeyCapacity);
}

}  // namespace recase
