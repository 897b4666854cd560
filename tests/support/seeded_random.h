// The seeded generator of the tests, fuzz helpers, benchmarks and soak:
// SplitMix64, small, fast, and the same sequence on every machine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace recase_test {

struct SeededRandom {
  std::uint64_t State = 0;

  std::uint64_t Next() {
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 to n - 1; 0 when n is 0.
  unsigned Below(unsigned n) { return n == 0 ? 0 : static_cast<unsigned>(Next() % n); }
  bool Percent(unsigned p) { return Below(100) < p; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }
};

}  // namespace recase_test
