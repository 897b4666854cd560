#include "dictionary/word_lookup.h"

#include "common/constants.h"
#include "dictionary/find_substring.h"
#include "dictionary/word_index.h"
#include "dictionary/word_list.h"

namespace recase {

namespace {

// The key of the token looked up last, then the spelling found for it.
KeyString LookupKey;

// The most characters of a token that the key holds, after its space.
constexpr std::size_t kKeyTokenChars = kKeyCapacity - 1;

// Searches the lines one by one for the whole key, whose token has length
// characters. Only the empty token and tokens that hold a space come here;
// the scanner makes neither. As in the index, a place where the word holds a
// DEL is passed over: its upper-case copy made the DEL an '_'.
bool SearchLines(std::size_t length, WordPlace& place) {
  const WordNode* written = WrittenList;
  for (const WordNode* upper = UpperList; upper->Next != nullptr; upper = upper->Next) {
    const std::string_view line = upper->Line.View();
    for (std::size_t from = 0; from < line.size();) {
      const std::size_t p = FindSubstring(LookupKey.View(), line.substr(from));
      if (p == 0) break;
      const std::size_t at = from + p;  // 1-based; a list line holds 255 at most
      if (written->Line.View().substr(at, length).find(static_cast<char>(kDel)) == std::string_view::npos) {
        place = {upper, written, static_cast<std::uint8_t>(at)};
        return true;
      }
      from = at;
    }
    written = written->Next;
  }
  return false;
}

// Tokens of 20 or more characters are never found, so they always pass as
// they stand.
bool FindToken(std::size_t length, bool has_space, std::uint32_t hash, WordPlace& place) {
  if (length > kKeyTokenChars) return false;
  if (length == 0 || has_space) return SearchLines(length, place);
  return FindWordPlace(LookupKey.Sub(2, length), hash, place);
}

}  // namespace

std::string_view LookupToken(std::string_view token, CaseRule rule) {
  const std::size_t length = token.size();
  const std::size_t taken = length < kKeyTokenChars ? length : kKeyTokenChars;
  // The key is written in place; the word's hash is taken and a space in the
  // token noted on the way.
  unsigned char* key = LookupKey.data();
  bool has_space = false;
  std::uint32_t hash = kWordHashStart;
  key[0] = ' ';
  for (std::size_t i = 0; i < taken; ++i) {
    const unsigned char c = UpperByte(static_cast<unsigned char>(token[i]));
    has_space |= c == ' ';
    hash = NextWordHash(hash, c);
    key[i + 1] = c;
  }
  std::size_t key_length = taken + 1;
  if (key_length < kKeyCapacity) key[key_length++] = ' ';  // no room for it after 19 characters
  LookupKey.Length = static_cast<std::uint8_t>(key_length);

  WordPlace place;
  if (!FindToken(length, has_space, hash, place)) return token;
  if (rule == CaseRule::Upper && !IsPredefinedSymbol(token)) {
    LookupKey.AssignPart(place.Upper->Line, place.Space + 1, length);
  } else {
    LookupKey.AssignPart(place.Written->Line, place.Space + 1, length);
    if (rule == CaseRule::Lower && LookupKey == UpperCopy(LookupKey)) LowerInPlace(LookupKey);
  }
  return LookupKey.View();
}

}  // namespace recase
