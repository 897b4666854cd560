// MASM directives whose operand is no code: a file name (INCLUDE,
// INCLUDELIB) or text for the listing or the screen (TITLE, SUBTITLE,
// SUBTTL, %OUT, ECHO). A word of such an operand is never re-cased: a file
// name may have to match a case-sensitive file system, and a title is text.
#pragma once

#include <cstddef>
#include <string_view>

namespace recase {

inline constexpr std::string_view kTextDirectives[] = {"INCLUDE", "INCLUDELIB", "TITLE", "SUBTITLE",
                                                       "SUBTTL",  "%OUT",       "ECHO"};

// Whether the length bytes of token spell one of them, in any case. Asked of
// the first token of every line, so most tokens are turned away by their
// length or their first letter.
inline bool IsTextDirective(const unsigned char* token, std::size_t length) {
  if (length < 4 || length > 10) return false;
  const auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 0x20) : c; };
  const unsigned char first = fold(token[0]);
  if (first != 'I' && first != 'T' && first != 'S' && first != '%' && first != 'E') return false;
  for (std::string_view word : kTextDirectives) {
    if (word.size() != length || static_cast<unsigned char>(word[0]) != first) continue;
    std::size_t i = 1;
    while (i < length && fold(token[i]) == static_cast<unsigned char>(word[i])) ++i;
    if (i == length) return true;
  }
  return false;
}

}  // namespace recase
