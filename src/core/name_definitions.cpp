#include "core/name_definitions.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "base/short_string.h"
#include "core/comment_block.h"
#include "core/x86.h"

namespace recase {
namespace {

constexpr std::string_view kDefiners[] = {"LABEL", "PROC",   "MACRO",   "EQU",     "TEXTEQU", "STRUC", "STRUCT",
                                          "UNION", "RECORD", "TYPEDEF", "SEGMENT", "GROUP",   "PROTO"};
// Data directives, which a PTR after them makes a type of an operand instead.
constexpr std::string_view kDataDirectives[] = {
    "DB",    "DW",    "DD",     "DF",    "DQ",    "DT",    "BYTE",  "SBYTE",  "WORD",    "SWORD",   "DWORD",  "SDWORD",
    "FWORD", "QWORD", "SQWORD", "TBYTE", "OWORD", "REAL4", "REAL8", "REAL10", "XMMWORD", "YMMWORD", "ZMMWORD"};
constexpr std::string_view kListDirectives[] = {"PUBLIC", "EXTRN", "EXTERN", "EXTERNDEF"};
constexpr std::string_view kLanguages[] = {"C", "SYSCALL", "STDCALL", "PASCAL", "FORTRAN", "BASIC"};
// Whose operand is a file name, whatever it spells.
constexpr std::string_view kFileDirectives[] = {"INCLUDE", "INCLUDELIB"};
constexpr std::string_view kSegmentRegisters[] = {"CS", "DS", "ES", "FS", "GS", "SS"};

unsigned char Fold(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 0x20) : c; }

struct Token {
  std::size_t Start = 0, End = 0;
  bool Found() const { return End > Start; }
};

constexpr bool BeginsTail(unsigned char c) { return c == ';' || c == '\'' || c == '"'; }

// What each byte is to NextToken, so that its loops test one table.
enum class ByteKind : std::uint8_t { Other, Blank, Token, Dot, Tail };
struct ByteKinds {
  ByteKind Of[256] = {};
  constexpr ByteKinds() {
    for (int c = 0; c < 256; ++c) {
      const auto byte = static_cast<unsigned char>(c);
      if (BeginsTail(byte)) Of[c] = ByteKind::Tail;
      else if (byte == ' ' || byte == '\t') Of[c] = ByteKind::Blank;
      else if (byte == '.') Of[c] = ByteKind::Dot;
      else if (IsTokenChar(byte)) Of[c] = ByteKind::Token;
    }
  }
};
constexpr ByteKinds kByteKinds{};

// Bytes are read eight at a time as a number, the first lowest.
static_assert(std::endian::native == std::endian::little);

// Bit 7 of each byte of bytes that is 0.
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t ZeroBytes(std::uint64_t bytes) { return ~(((bytes & kLowBits) + kLowBits) | bytes | kLowBits); }

// Past the blanks from at, a long run eight bytes at a time: the scan keeps
// room after every line.
[[gnu::always_inline]] inline std::size_t SkipBlanks(const unsigned char* text, std::size_t at, std::size_t n) {
  // Most runs are a tab or a space, told by a byte or two.
  if (at >= n || kByteKinds.Of[text[at]] != ByteKind::Blank) return at;
  if (++at == n || kByteKinds.Of[text[at]] != ByteKind::Blank) return at;
  constexpr std::uint64_t kSpaces = 0x2020202020202020ULL, kTabs = 0x0909090909090909ULL;
  while (at < n) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text + at, sizeof bytes);
    const std::uint64_t other = ~(ZeroBytes(bytes ^ kSpaces) | ZeroBytes(bytes ^ kTabs)) & ~kLowBits;
    if (other != 0) {
      at += static_cast<std::size_t>(std::countr_zero(other)) / 8;
      break;
    }
    at += sizeof bytes;
  }
  return at < n ? at : n;
}

// The next token from at on within n bytes, cut as the conversion cuts them
// (a '.' only begins one); none in the tail. The bytes after the n end in
// one that is no token character: the scan puts a line end there.
[[gnu::always_inline]] inline Token NextToken(const unsigned char* text, std::size_t at, std::size_t n) {
  at = SkipBlanks(text, at, n);
  while (at < n && kByteKinds.Of[text[at]] <= ByteKind::Blank) ++at;
  if (at == n || kByteKinds.Of[text[at]] == ByteKind::Tail) return {n, n};
  Token token{at, at + 1};
  while (kByteKinds.Of[text[token.End]] == ByteKind::Token) ++token.End;
  if (token.End > n) token.End = n;
  return token;
}

// A token of up to eight characters as one number: its bytes with bit 5
// cleared, the first lowest. On token characters that fold is one to one and
// makes small letters capitals, so keys are the same where the spellings are
// the same in any case.
constexpr std::uint64_t kNoKey = 0;
constexpr std::uint64_t kFoldMask = 0xDFDFDFDFDFDFDFDFULL;
constexpr std::uint64_t KeyOf(std::string_view word) {
  std::uint64_t key = 0;
  for (std::size_t i = word.size(); i-- > 0;) key = key << 8 | static_cast<unsigned char>(word[i]);
  return key & kFoldMask;
}

// The key of a token, or kNoKey where it is longer than a key holds. Reads
// the eight bytes from its start: the scan keeps room after every line.
std::uint64_t KeyOf(const unsigned char* text, const Token& token) {
  const std::size_t n = token.End - token.Start;
  if (n > sizeof(std::uint64_t)) return kNoKey;
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, text + token.Start, sizeof bytes);
  return n == 0 ? kNoKey : bytes & (~std::uint64_t{0} >> (64 - 8 * n)) & kFoldMask;
}

template <std::size_t N>
constexpr bool FitKeys(const std::string_view (&words)[N]) {
  for (std::string_view word : words)
    if (word.size() > sizeof(std::uint64_t)) return false;
  return true;
}
// Looked for by their keys alone.
static_assert(FitKeys(kDefiners) && FitKeys(kDataDirectives) && FitKeys(kLanguages) && FitKeys(kSegmentRegisters));

// The keys of a table of words, in a small open-addressing set that a token
// is looked for in with a probe or two.
class KeySet {
 public:
  template <std::size_t N>
  explicit constexpr KeySet(const std::string_view (&words)[N]) {
    static_assert(2 * N <= kSlots);
    // A longer word has no key: LongerOneOf looks for it.
    for (std::string_view word : words) {
      if (word.size() > sizeof(std::uint64_t)) continue;
      std::size_t at = SlotOf(KeyOf(word));
      while (slots_[at] != kNoKey) at = (at + 1) % kSlots;
      slots_[at] = KeyOf(word);
    }
  }
  bool Holds(std::uint64_t key) const {
    if (key == kNoKey) return false;
    for (std::size_t at = SlotOf(key);; at = (at + 1) % kSlots) {
      if (slots_[at] == key) return true;
      if (slots_[at] == kNoKey) return false;
    }
  }

 private:
  static constexpr std::size_t kSlots = 64;
  static constexpr std::size_t SlotOf(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 58);
  }
  std::uint64_t slots_[kSlots] = {};
};

constexpr KeySet kDefinerKeys(kDefiners);
constexpr KeySet kDataKeys(kDataDirectives);
constexpr KeySet kLanguageKeys(kLanguages);
constexpr KeySet kSegmentKeys(kSegmentRegisters);
constexpr KeySet kListKeys(kListDirectives);
constexpr KeySet kFileKeys(kFileDirectives);
constexpr std::uint64_t kPtrKey = KeyOf("PTR");

// The first two characters of the directives that define the token before
// them, by their low five bits (which fold letters): most second tokens are
// turned away by them before their keys are looked for.
struct LeadPairs {
  std::uint32_t Of[32] = {};
  template <std::size_t N>
  constexpr void Add(const std::string_view (&words)[N]) {
    for (std::string_view word : words) Of[word[0] & 31] |= std::uint32_t{1} << (word[1] & 31);
  }
  constexpr LeadPairs() {
    Add(kDefiners);
    Add(kDataDirectives);
  }
  // Whether the token of at least two characters at text may be one of them.
  bool May(const unsigned char* text) const { return (Of[text[0] & 31] >> (text[1] & 31) & 1) != 0; }
};
constexpr LeadPairs kLeadPairs{};

bool Spells(const unsigned char* text, const Token& token, std::string_view word) {
  if (token.End - token.Start != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Fold(text[token.Start + i]) != static_cast<unsigned char>(word[i])) return false;
  return true;
}

// Whether the token, of key key in keys, spells one of words.
template <std::size_t N>
bool SpellsOneOf(const unsigned char* text, const Token& token, std::uint64_t key, const KeySet& keys,
                 const std::string_view (&words)[N]) {
  if (key != kNoKey || token.End - token.Start <= sizeof key) return keys.Holds(key);
  for (std::string_view word : words)
    if (Spells(text, token, word)) return true;
  return false;
}

// Of a window of kMaskBytes bytes: the line ends, and where c and o stand
// in either case, which turn away the lines that cannot hold COMMENT.
struct LineMasks {
  std::uint64_t Ends = 0;  // CR and LF
  std::uint64_t Cr = 0;
  std::uint64_t C = 0;
  std::uint64_t O = 0;
};

LineMasks LineMasksPlain(const unsigned char* bytes) {
  LineMasks masks;
  for (std::size_t i = 0; i < kMaskBytes; ++i) {
    const unsigned char c = bytes[i];
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (c == '\r' || c == '\n') masks.Ends |= bit;
    if (c == '\r') masks.Cr |= bit;
    if ((c | 0x20) == 'c') masks.C |= bit;
    if ((c | 0x20) == 'o') masks.O |= bit;
  }
  return masks;
}

#if RECASE_X86
LineMasks LineMasksSse2(const unsigned char* bytes) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), small = _mm_set1_epi8(0x20);
  const __m128i c = _mm_set1_epi8('c'), o = _mm_set1_epi8('o');
  LineMasks masks;
  for (std::size_t i = 0; i < kMaskBytes; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i folded = _mm_or_si128(v, small);
    const auto bits = [](__m128i is) { return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(is))}; };
    const __m128i is_cr = _mm_cmpeq_epi8(v, cr);
    masks.Ends |= bits(_mm_or_si128(is_cr, _mm_cmpeq_epi8(v, lf))) << i;
    masks.Cr |= bits(is_cr) << i;
    masks.C |= bits(_mm_cmpeq_epi8(folded, c)) << i;
    masks.O |= bits(_mm_cmpeq_epi8(folded, o)) << i;
  }
  return masks;
}

[[gnu::target("avx2")]] std::uint64_t Bits32(__m256i is) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(is))};
}

[[gnu::target("avx2")]] LineMasks LineMasksAvx2(const unsigned char* bytes) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n'), small = _mm256_set1_epi8(0x20);
  const __m256i c = _mm256_set1_epi8('c'), o = _mm256_set1_epi8('o');
  LineMasks masks;
  for (std::size_t i = 0; i < kMaskBytes; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    const __m256i folded = _mm256_or_si256(v, small);
    const __m256i is_cr = _mm256_cmpeq_epi8(v, cr);
    masks.Ends |= Bits32(_mm256_or_si256(is_cr, _mm256_cmpeq_epi8(v, lf))) << i;
    masks.Cr |= Bits32(is_cr) << i;
    masks.C |= Bits32(_mm256_cmpeq_epi8(folded, c)) << i;
    masks.O |= Bits32(_mm256_cmpeq_epi8(folded, o)) << i;
  }
  return masks;
}
#endif

LineMasks LineMasksOf(const unsigned char* bytes, ScanLevel level) {
#if RECASE_X86
  if (level == ScanLevel::Avx2) return LineMasksAvx2(bytes);
  if (level == ScanLevel::Sse2) return LineMasksSse2(bytes);
#endif
  return LineMasksPlain(bytes);
}

// The bits of a window at base from the byte at at up: all where at is
// before the window, none where it is past it.
std::uint64_t BitsFrom(std::size_t at, std::size_t base) {
  if (at <= base) return ~std::uint64_t{0};
  return at - base < kMaskBytes ? ~std::uint64_t{0} << (at - base) : 0;
}

}  // namespace

void DefinitionScan::Feed(const unsigned char* bytes, std::size_t n) {
  std::size_t at = 0;
  if (cr_ && n != 0) {
    cr_ = false;
    if (bytes[0] == '\n') at = 1;
  }
  if (held_ != 0 || delimiter_seen_) at = GoOnHeldLine(bytes, at, n);
  if (at == n) return;
  const std::size_t start = ScanLines(bytes, at, n);
  // The line that goes on past the bytes is held.
  GoOnHeldLine(bytes, start, n);
}

void DefinitionScan::End() {
  if (held_ != 0 || delimiter_seen_) EndHeldLine();
}

std::size_t DefinitionScan::GoOnHeldLine(const unsigned char* bytes, std::size_t at, std::size_t n) {
  const void* lf = std::memchr(bytes + at, '\n', n - at);
  std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - bytes) : n;
  if (const void* cr = std::memchr(bytes + at, '\r', end - at))
    end = static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - bytes);
  const std::size_t piece = end - at;
  const std::size_t room = kDefinitionReach - held_;
  const std::size_t kept = piece < room ? piece : room;
  std::memcpy(line_ + held_, bytes + at, kept);
  held_ += kept;
  if (state_ == State::InBlock && kept < piece && std::memchr(bytes + at + kept, delimiter_, piece - kept) != nullptr)
    delimiter_seen_ = true;
  if (end == n) return n;
  EndHeldLine();
  std::size_t next = end + 1;
  if (bytes[end] == '\r') {
    if (next == n) cr_ = true;
    else if (bytes[next] == '\n') ++next;
  }
  return next;
}

std::size_t DefinitionScan::ScanLines(const unsigned char* bytes, std::size_t at, std::size_t n) {
  std::size_t start = at;
  // Whether the windows before this one held a c and o of the line under way.
  bool comm_before = false;
  for (std::size_t base = at; base < n; base += kMaskBytes) {
    LineMasks masks;
    if (n - base >= kMaskBytes) {
      masks = LineMasksOf(bytes + base, level_);
    } else {
      // The last window, short of bytes: its copy is cleared past them.
      unsigned char last[kMaskBytes] = {};
      std::memcpy(last, bytes + base, n - base);
      masks = LineMasksOf(last, level_);
    }
    // Where "co" in any case may begin: "comm" begins at one of them. The
    // last byte's o, in the next window, is not looked at.
    const std::uint64_t co = masks.C & (masks.O >> 1 | std::uint64_t{1} << (kMaskBytes - 1));
    // Each CR and each LF but one right after a CR ends a line.
    const std::uint64_t lf = masks.Ends & ~masks.Cr;
    for (std::uint64_t ends = masks.Cr | (lf & ~(masks.Cr << 1)); ends != 0; ends &= ends - 1) {
      const std::size_t end = base + static_cast<std::size_t>(std::countr_zero(ends));
      if (end < start) continue;  // the LF of a CR that ended the window before
      bool may_comment = comm_before;
      if (co != 0) may_comment |= (co & BitsFrom(start, base) & ~BitsFrom(end, base)) != 0;
      EndLineAt(bytes, start, end, n, may_comment);
      comm_before = false;
      start = end + 1;
      if (bytes[end] == '\r') {
        if (start == n) cr_ = true;
        else if (bytes[start] == '\n') ++start;
      }
    }
    if (co != 0) comm_before |= (co & BitsFrom(start, base)) != 0;
  }
  return start < n ? start : n;
}

void DefinitionScan::EndLineAt(const unsigned char* bytes, std::size_t start, std::size_t end, std::size_t n,
                               bool may_comment) {
  const std::size_t length = end - start;
  // Where the line has room after it, it is looked at where it stands; a
  // block line needs no room.
  if (state_ == State::InBlock || end + kCommentGateReach <= n) {
    EndLine(bytes + start, length, false, may_comment);
    return;
  }
  const std::size_t kept = length < kDefinitionReach ? length : kDefinitionReach;
  std::memcpy(line_, bytes + start, kept);
  line_[kept] = '\n';
  EndLine(line_, kept, false, may_comment);
}

void DefinitionScan::EndHeldLine() {
  const std::size_t n = held_;
  held_ = 0;
  const bool seen = delimiter_seen_;
  delimiter_seen_ = false;
  line_[n] = '\n';
  EndLine(line_, n, seen, true);
}

inline void DefinitionScan::EndLine(const unsigned char* line, std::size_t n, bool delimiter_seen, bool may_comment) {
  switch (state_) {
    case State::InBlock:
      if (delimiter_seen || (n != 0 && std::memchr(line, delimiter_, n) != nullptr)) state_ = State::AfterBlock;
      return;
    case State::AfterBlock: state_ = State::Code; break;
    case State::Code: {
      const std::size_t looked = n < kDefinitionReach ? n : kDefinitionReach;
      if (!may_comment || looked == 0 || !MayHoldComment(line, looked, level_)) break;
      const std::string_view text(reinterpret_cast<const char*>(line), looked);
      const CommentDirective directive = FindCommentDirective(text);
      if (directive.Found != CommentDirective::Block) break;
      delimiter_ = directive.Delimiter;
      state_ = delimiter_ == 0 ? State::AfterBlock : State::InBlock;
      // The delimiter again after itself ends the block with its line.
      const std::size_t at = text.find(static_cast<char>(delimiter_), directive.Keyword + 6);
      if (delimiter_ != 0 && at != std::string_view::npos &&
          text.find(static_cast<char>(delimiter_), at + 1) != std::string_view::npos)
        state_ = State::Code;
      return;
    }
  }
  TakeDefinitions(line, n < kDefinitionReach ? n : kDefinitionReach);
}

inline void DefinitionScan::TakeDefinitions(const unsigned char* text, std::size_t n) {
  // The tail is told where the scan meets it: most lines need only their
  // start, and a line of blanks or a comment alone no call.
  const Token first = NextToken(text, 0, n);
  if (first.Found()) TakeDefinitionsFrom(text, n, first.Start, first.End);
}

void DefinitionScan::TakeDefinitionsFrom(const unsigned char* text, std::size_t n, std::size_t start, std::size_t end) {
  const Token first{start, end};
  const auto add = [&](const Token& token) { names_.Add(*spelling_, text + token.Start, token.End - token.Start); };
  if (first.End < n && text[first.End] == ':') {
    if (!kSegmentKeys.Holds(KeyOf(text, first))) add(first);
    return;
  }
  // Each list directive begins with P or E.
  const unsigned char lead = Fold(text[first.Start]);
  if ((lead == 'P' || lead == 'E') && SpellsOneOf(text, first, KeyOf(text, first), kListKeys, kListDirectives)) {
    // Each name of the list, before its :type, after any language.
    for (std::size_t at = first.End; at < n;) {
      Token name = NextToken(text, at, n);
      if (!name.Found()) return;
      std::size_t after = SkipBlanks(text, name.End, n);
      if (kLanguageKeys.Holds(KeyOf(text, name)) && after < n && IsTokenChar(text[after])) {
        name = NextToken(text, after, n);
        after = name.End;
      }
      add(name);
      while (after < n && text[after] != ',' && !BeginsTail(text[after])) ++after;
      if (after < n && BeginsTail(text[after])) return;
      at = after + 1;
    }
    return;
  }
  // Past here only the first token can be defined: one the list cannot hold
  // is let go before the rest of the line is looked at.
  if (first.End - first.Start > kKeyWordLength) return;
  const std::size_t after = SkipBlanks(text, first.End, n);
  if (after < n && text[after] == '=' && (after + 1 == n || text[after + 1] != '=')) {
    add(first);
    return;
  }
  const Token second = NextToken(text, after, n);
  // The second token stands after blanks alone; one followed by a colon is
  // an item such as PROC:PRIVATE, and one followed by a dot part of a file
  // name (Include Macro.inc).
  if (!second.Found() || second.Start != after ||
      (second.End < n && (text[second.End] == ':' || text[second.End] == '.')))
    return;
  if (second.End - second.Start < 2 || !kLeadPairs.May(text + second.Start)) return;
  const std::uint64_t second_key = KeyOf(text, second);
  const bool defines = kDefinerKeys.Holds(second_key);
  if (!defines && !kDataKeys.Holds(second_key)) return;
  if (SpellsOneOf(text, first, KeyOf(text, first), kFileKeys, kFileDirectives)) return;
  if (!defines && KeyOf(text, NextToken(text, second.End, n)) == kPtrKey) return;
  add(first);
}

}  // namespace recase
