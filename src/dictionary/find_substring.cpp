#include "dictionary/find_substring.h"

#include <cstddef>

namespace recase {

std::uint8_t FindSubstring(std::string_view pattern, std::string_view text) {
  const std::size_t m = pattern.size();
  const std::size_t n = text.size();
  if (m == 0 || n == 0) return 0;
  auto p = [&](std::size_t j) { return static_cast<unsigned char>(pattern[j - 1]); };
  auto t = [&](std::size_t i) { return static_cast<unsigned char>(text[i - 1]); };

  if (m == 1) {
    for (std::size_t i = 1; i <= n; ++i)
      if (t(i) == p(1)) return static_cast<std::uint8_t>(i);
    return 0;
  }

  // How far the pattern may move when a byte stands under its last
  // character; 0 marks the last character itself.
  std::uint8_t skip[256];
  for (std::uint8_t& entry : skip) entry = static_cast<std::uint8_t>(m);
  for (std::size_t j = 1; j < m; ++j) skip[p(j)] = static_cast<std::uint8_t>(m - j);
  skip[p(m)] = 0;

  if (m > n) return 0;
  std::size_t e = m;
  for (;;) {
    std::size_t next;
    if (std::uint8_t s = skip[t(e)]; s != 0) {
      next = e + s;
    } else {
      std::size_t k = 0;
      while (k < m && t(e - k) == p(m - k)) ++k;
      if (k == m) return static_cast<std::uint8_t>(e - m + 1);
      next = e + 1;
    }
    if (next > n) return 0;
    e = next;
  }
}

}  // namespace recase
