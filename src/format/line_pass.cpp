#include "format/line_pass.h"

#include <bit>
#include <cstring>

#include "common/short_string.h"
#include "dictionary/word_lookup.h"
#include "format/comment_block.h"

namespace recase {
namespace {
// Any of them starts the tail; quote marks are never paired.
constexpr std::string_view TAIL_CHARS = ";'\"";

struct TailTable {
  bool Starts[256] = {};
  constexpr TailTable() {
    for (char c : TAIL_CHARS) Starts[static_cast<unsigned char>(c)] = true;
  }
};
constexpr TailTable kTailTable{};

// The characters that carry a token on once it has begun: the token
// characters but '.', which only begins one.
struct GoesOnTable {
  bool GoesOn[256] = {};
  constexpr GoesOnTable() {
    for (int c = 0; c < 256; ++c) GoesOn[c] = c != '.' && IsTokenChar(static_cast<unsigned char>(c));
  }
};
constexpr GoesOnTable kGoesOnTable{};

// A '.' token right after one of these is a field name, as in [bp].data,
// (x).Size or rec.Len, never a dot directive.
bool EndsOperand(unsigned char c) { return c == ']' || c == ')' || IsTokenChar(c); }

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// The high bit of every byte of word that is 0; bits above the lowest such
// byte may be set wrongly, so only the lowest counts.
std::uint64_t ZeroBytes(std::uint64_t word) {
  return (word - kEveryByte) & ~word & (kEveryByte << 7);
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// 0-based position of the first tail character of the line, or its length.
std::size_t SplitTail(std::string_view line) {
  const unsigned char* chars = Bytes(line);
  const std::size_t n = line.size();
  std::size_t at = 0;
  // Eight characters at a time while they lie within the line.
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + 8 <= n; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, chars + at, sizeof word);
      const std::uint64_t hits = ZeroBytes(word ^ (kEveryByte * ';')) |
                                 ZeroBytes(word ^ (kEveryByte * '\'')) |
                                 ZeroBytes(word ^ (kEveryByte * '"'));
      // The characters stand in memory order: the lowest byte comes first.
      if (hits != 0) return at + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
    }
  }
  while (at < n && !kTailTable.Starts[chars[at]]) ++at;
  return at;
}

// Copies n bytes that need not fit a capacity.
[[gnu::always_inline]] inline void CopyAny(unsigned char* to, const unsigned char* from, std::size_t n) {
  if (n <= kTokenCapacity)
    detail::CopyBytes<kTokenCapacity>(to, from, n);
  else
    std::memcpy(to, from, n);
}
}  // namespace

LinePass::LinePass(CaseRule rule, std::size_t line_capacity) : rule_(rule) {
  MakeRoom(line_capacity);
}

void LinePass::Grow(std::size_t length) {
  upper_.resize(length + kSlack);
  out_.resize(length + kSlack);
}

ConvertedLine LinePass::Convert(std::string_view line) {
  if (report_) changes_.clear();
  ConvertedLine converted;
  switch (state_) {
    case CommentState::InBlock:
      converted.Text = PassBlockLine(line);
      return converted;
    case CommentState::AfterBlock:
      state_ = CommentState::Code;
      MakeRoom(line.size());
      break;
    case CommentState::Code:
      if (line.empty()) return converted;
      MakeRoom(line.size());
      if (HandleCommentBlock(line, converted)) return converted;
      break;
  }
  converted.Text = ConvertCode(line);
  return converted;
}

bool LinePass::HandleCommentBlock(std::string_view line, ConvertedLine& converted) {
  MakeUpperCopy(line);
  const std::string_view upper(reinterpret_cast<const char*>(upper_.data()), line.size());
  const CommentDirective directive = FindCommentDirective(line, upper);
  if (directive.Found == CommentDirective::NoDelimiter) converted.CommentError = true;
  if (directive.Found != CommentDirective::Block) return false;

  // Nothing on the line but the keyword's case changes.
  unsigned char* out = out_.data();
  std::memcpy(out, line.data(), line.size());
  const std::string_view keyword = CommentKeyword(rule_);
  const std::size_t at = directive.Keyword - 1;
  std::memcpy(out + at, keyword.data(), keyword.size());
  if (report_) NoteChange(at, line.substr(at, keyword.size()), out + at);
  // A delimiter of 0 closes the block on its own line.
  delimiter_ = directive.Delimiter;
  state_ = delimiter_ == 0 ? CommentState::AfterBlock : CommentState::InBlock;
  converted.Text = {reinterpret_cast<const char*>(out), line.size()};
  return true;
}

std::string_view LinePass::PassBlockLine(std::string_view line) {
  if (!line.empty() && std::memchr(line.data(), delimiter_, line.size()) != nullptr)
    state_ = CommentState::AfterBlock;
  return line;
}

void LinePass::MakeUpperCopy(std::string_view line) {
  UpperCopyBytes(upper_.data(), Bytes(line), line.size());
}

std::string_view LinePass::ConvertCode(std::string_view line) {
  const std::size_t tail = SplitTail(line);
  const std::string_view code = line.substr(0, tail);
  const unsigned char* source = Bytes(line);
  unsigned char* out = out_.data();
  std::size_t at = 0;
  while (at < tail) {
    if (IsTokenChar(source[at])) {
      at = ScanToken(code, at, out);
      continue;
    }
    std::size_t end = at + 1;
    while (end < tail && !IsTokenChar(source[end])) ++end;
    CopyAny(out, source + at, end - at);
    out += end - at;
    at = end;
  }
  CopyAny(out, source + tail, line.size() - tail);
  out += line.size() - tail;
  return {reinterpret_cast<const char*>(out_.data()), static_cast<std::size_t>(out - out_.data())};
}

std::size_t LinePass::ScanToken(std::string_view code, std::size_t start, unsigned char*& out) {
  const unsigned char* source = Bytes(code);
  std::size_t end = start + 1;
  while (end < code.size() && kGoesOnTable.GoesOn[source[end]]) ++end;
  const std::string_view token = code.substr(start, end - start);
  // A token longer than the lookup takes is never in the list.
  const bool field = source[start] == '.' && start > 0 && EndsOperand(source[start - 1]);
  const std::string_view spelling =
      field || token.size() > kTokenCapacity ? token : LookupToken(token, rule_);
  CopyAny(out, Bytes(spelling), spelling.size());
  if (report_ && spelling != token) NoteChange(start, token, out);
  out += spelling.size();
  return end;
}

void LinePass::NoteChange(std::size_t at, std::string_view was, const unsigned char* now) {
  changes_.push_back({at + 1, was, {reinterpret_cast<const char*>(now), was.size()}});
}

}  // namespace recase
