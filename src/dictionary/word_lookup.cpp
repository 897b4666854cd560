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
bool FindToken(std::size_t length, WordPlace& place) {
  if (length > kKeyTokenChars) return false;
  const std::string_view word = LookupKey.Sub(2, length);
  if (length == 0 || word.find(' ') != std::string_view::npos) return SearchLines(place);
  return FindWordPlace(word, place);
}

}  // namespace

void LookupToken(const TokenString& token, Line& code_out) {
  const std::size_t length = token.size();
  LookupKey.Clear();
  LookupKey.Append(' ');
  for (std::size_t i = 0; i < length && i < kKeyTokenChars; ++i)
    LookupKey.Append(UpperByte(token[i]));
  LookupKey.Append(' ');  // no room left for it after 19 characters

  WordPlace place;
  if (!FindToken(length, place)) {
    code_out.Append(token.View());
    return;
  }
  if (UpperAll) {
    LookupKey.Assign(place.Upper->Line.Sub(place.Space + 1, length));
  } else {
    LookupKey.Assign(place.Written->Line.Sub(place.Space + 1, length));
    if (LowerAll && LookupKey == UpperCopy(LookupKey)) LowerInPlace(LookupKey);
  }
  code_out.Append(LookupKey.View());
}

}  // namespace recase
