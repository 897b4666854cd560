// Skip-table substring search and the small-letter helper of the lookup.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/short_string.h"

namespace recase {

// 1-based position of the first occurrence of pattern in text; 0 when there is
// none or either is empty.
std::uint8_t FindSubstring(std::string_view pattern, std::string_view text);

// 'A' to 'Z' become small letters; every other byte stays.
template <std::size_t N>
void LowerInPlace(ShortString<N>& s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<unsigned char>(s[i] + 32);
}

}  // namespace recase
