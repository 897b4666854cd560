// grow_word_list: a word list FACTOR times as large as a given one, for the
// benchmarks.
//
//   grow_word_list FACTOR < RECASE.DAT > LARGER.DAT
//
// Writes the given list unchanged, then lines of extra words in the same
// layout (framed by spaces, about ten to a line) until the whole holds FACTOR
// times as many words. The extra words begin with "QZ", which no generated
// source uses, so a source converts to the same bytes with either list.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::size_t CountWords(const std::string& list) {
  std::size_t words = 0;
  bool in_word = false;
  for (char c : list) {
    const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
    if (!blank && !in_word) ++words;
    in_word = !blank;
  }
  return words;
}

// The n-th extra word: QZ and n in letters, in small letters for instructions
// and in capitals for every third word, as a MASM list mixes them.
std::string ExtraWord(std::size_t n) {
  std::string word = "QZ";
  std::size_t k = n;
  do {
    word += static_cast<char>('A' + k % 26);
    k /= 26;
  } while (k != 0);
  if (n % 3 != 0)
    for (char& c : word) c = static_cast<char>(c + 32);
  return word;
}

}  // namespace

int main(int argc, char** argv) {
  const long factor = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
  if (factor < 1) {
    std::fprintf(stderr, "usage: grow_word_list FACTOR < LIST > LARGER\n");
    return 2;
  }
  const std::string list{std::istreambuf_iterator<char>(std::cin), {}};
  std::string out = list;
  if (!out.empty() && out.back() != '\n') out += "\r\n";

  const std::size_t target = CountWords(list) * static_cast<std::size_t>(factor);
  std::size_t n = 0;
  for (std::size_t words = CountWords(list); words < target;) {
    std::string line = " ";
    for (int i = 0; i < 10 && words < target; ++i, ++words) line += ExtraWord(n++) + " ";
    out += line + "\r\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
