#include "core/file_names.h"

#include <bit>
#include <cstring>

#include "base/short_string.h"
#include "core/word_line.h"

namespace recase {
namespace {

unsigned char Fold(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 0x20) : c; }
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

// Whether the bytes from at spell keyword (in capitals), in any case, with
// no token character after it; moves at past it where they do.
bool TakeKeyword(const unsigned char* text, std::size_t n, std::size_t& at, std::string_view keyword) {
  if (n - at < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (Fold(text[at + i]) != static_cast<unsigned char>(keyword[i])) return false;
  const std::size_t end = at + keyword.size();
  if (end < n && IsTokenChar(text[end])) return false;
  at = end;
  return true;
}

void SkipBlanks(const unsigned char* text, std::size_t n, std::size_t& at) {
  while (at < n && IsBlank(text[at])) ++at;
}

}  // namespace

FileNames::Key FileNames::KeyOf(const unsigned char* word, std::size_t n) {
  unsigned char bytes[sizeof(Key)] = {};
  for (std::size_t i = 0; i < n; ++i) bytes[i] = Fold(word[i]);
  Key key;
  std::memcpy(key.Word, bytes, sizeof bytes);
  return key;
}

std::size_t FileNames::StartOf(std::uint64_t first) const {
  return static_cast<std::size_t>((first * 0x9E3779B97F4A7C15ULL) >> 32) & (slots_.size() - 1);
}

std::size_t FileNames::FreeOrHolding(const Key& key) const {
  const std::size_t mask = slots_.size() - 1;
  // A word of up to eight characters is found by its first word alone, as
  // HoldsShort finds it.
  std::uint64_t mixed = key.Word[0];
  for (std::size_t i = 1; i < kKeyWords && key.Word[i] != 0; ++i)
    mixed = (mixed ^ (mixed >> 29)) * 0xBF58476D1CE4E5B9ULL ^ key.Word[i];
  std::size_t at = StartOf(mixed);
  for (;;) {
    const Key& held = slots_[at];
    bool same = true;
    for (std::size_t i = 0; i < kKeyWords; ++i) same &= held.Word[i] == key.Word[i];
    if (same || held.Word[0] == 0) return at;
    at = (at + 1) & mask;
  }
}

std::size_t FileNames::SlotOf(const Key& key) const {
  const std::size_t at = FreeOrHolding(key);
  return slots_[at].Word[0] != 0 ? at : kNone;
}

bool FileNames::Has(const unsigned char* token, std::size_t n) const {
  if (n == 0 || n > kKeyWordLength) return false;
  if (((lengths_ >> n) & (firsts_ >> FirstBit(token[0])) & 1) == 0) return false;
  return n <= sizeof(std::uint64_t) ? HoldsShort(token, n) : SlotOf(KeyOf(token, n)) != kNone;
}

bool FileNames::HoldsShort(const unsigned char* token, std::size_t n) const {
  // The n bytes as one number, the first lowest and zero past them, read
  // with loads that overlap rather than past the token.
  std::uint64_t bytes = 0;
  if (n >= 4) {
    std::uint32_t low = 0, high = 0;
    std::memcpy(&low, token, sizeof low);
    std::memcpy(&high, token + n - sizeof high, sizeof high);
    bytes = low | std::uint64_t{high} << (8 * (n - sizeof high));
  } else {
    bytes = std::uint64_t{token[0]} | std::uint64_t{token[n / 2]} << (8 * (n / 2)) |
            std::uint64_t{token[n - 1]} << (8 * (n - 1));
  }
  static_assert(std::endian::native == std::endian::little);
  // Small letters made capitals, all eight at once: bit 7 of a byte below
  // 0x80 is set by adding 0x1F from 'a' up and by adding 0x05 past 'z'.
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL, kHigh = ~kLow;
  const std::uint64_t low = bytes & kLow;
  const std::uint64_t small = (low + 0x1F1F1F1F1F1F1F1FULL) & ~(low + 0x0505050505050505ULL) & ~bytes & kHigh;
  const std::uint64_t first = bytes - (small >> 2);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = StartOf(first);; at = (at + 1) & mask) {
    const Key& held = slots_[at];
    if (held.Word[0] == first && held.Word[1] == 0) return true;
    if (held.Word[0] == 0) return false;
  }
}

void FileNames::Insert(const Key& key) {
  if (slots_.empty()) slots_.resize(kFirstSlots);
  if (slots_[FreeOrHolding(key)].Word[0] != 0) return;
  if (2 * (count_ + 1) > slots_.size()) {
    std::vector<Key> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Key& held : old)
      if (held.Word[0] != 0) slots_[FreeOrHolding(held)] = held;
  }
  slots_[FreeOrHolding(key)] = key;
  ++count_;
}

void FileNames::Add(const SpellingTable& spelling, const unsigned char* word, std::size_t n) {
  if (n == 0 || n > kKeyWordLength) return;
  // Respell reads and writes past the token.
  unsigned char token[kKeyWordLength + kRespellReach] = {};
  unsigned char to[kKeyWordLength + kRespellReach] = {};
  std::memcpy(token, word, n);
  std::memcpy(to, word, n);
  if (!spelling.Respell(token, to, n, CaseRule::Upper)) return;
  Insert(KeyOf(word, n));
  lengths_ |= std::uint64_t{1} << n;
  firsts_ |= std::uint64_t{1} << FirstBit(word[0]);
}

void FileNames::Clear() {
  for (Key& key : slots_) key = Key{};
  count_ = 0;
  lengths_ = firsts_ = 0;
}

void FileNames::Merge(const FileNames& other) {
  for (const Key& key : other.slots_)
    if (key.Word[0] != 0) Insert(key);
  lengths_ |= other.lengths_;
  firsts_ |= other.firsts_;
}

void FileNames::TakeOutOf(SpellingTable& spelling) const {
  for (const Key& key : slots_) {
    if (key.Word[0] == 0) continue;
    unsigned char bytes[sizeof(Key)];
    std::memcpy(bytes, key.Word, sizeof bytes);
    // No token character is 0: the word ends at its first zero byte.
    std::size_t n = 0;
    while (n < sizeof bytes && bytes[n] != 0) ++n;
    spelling.TakeOut(bytes, n);
  }
}

bool BeginsWithOption(const unsigned char* code, std::size_t n) {
  std::size_t at = 0;
  SkipBlanks(code, n, at);
  return at < n && Fold(code[at]) == 'O' && TakeKeyword(code, n, at, "OPTION");
}

void NoteNoKeywords(const unsigned char* code, std::size_t n, const SpellingTable& spelling, FileNames& names) {
  std::size_t at = 0;
  SkipBlanks(code, n, at);
  if (!TakeKeyword(code, n, at, "OPTION")) return;
  // Items are separated by commas; one of them may be NOKEYWORD:<...>.
  while (at < n) {
    SkipBlanks(code, n, at);
    if (TakeKeyword(code, n, at, "NOKEYWORD")) {
      SkipBlanks(code, n, at);
      if (at < n && code[at] == ':') {
        ++at;
        SkipBlanks(code, n, at);
        if (at < n && code[at] == '<') {
          ++at;
          while (at < n && code[at] != '>') {
            if (IsBlank(code[at]) || code[at] == ',') {
              ++at;
              continue;
            }
            const std::size_t start = at;
            while (at < n && !IsBlank(code[at]) && code[at] != ',' && code[at] != '>') ++at;
            names.Add(spelling, code + start, at - start);
          }
        }
      }
    }
    while (at < n && code[at] != ',') ++at;
    if (at < n) ++at;
  }
}

std::size_t CodePartLength(const unsigned char* line, std::size_t n) {
  std::size_t at = 0;
  while (at < n && line[at] != ';' && line[at] != '\'' && line[at] != '"') ++at;
  return at;
}

}  // namespace recase
