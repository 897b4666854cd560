#include "format/line_pass.h"

#include <bit>
#include <cstring>

#include "common/short_string.h"
#include "dictionary/spelling_table.h"
#include "dictionary/word_list.h"
#include "format/comment_block.h"
#include "format/scan_masks.h"

namespace recase {
namespace {
// A '.' token right after one of these is a field name, as in [bp].data,
// (x).Size or rec.Len, never a dot directive.
bool EndsOperand(unsigned char c) { return c == ']' || c == ')' || IsTokenChar(c); }

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Copies n bytes that need not fit a capacity.
[[gnu::always_inline]] inline void CopyAny(unsigned char* to, const unsigned char* from, std::size_t n) {
  if (n <= kTokenCapacity)
    detail::CopyBytes<kTokenCapacity>(to, from, n);
  else
    std::memcpy(to, from, n);
}

// The bits at and above bit, and those below n.
std::uint64_t From(unsigned bit) { return bit >= 64 ? 0 : ~std::uint64_t{0} << bit; }
std::uint64_t BitsBelow(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }
}  // namespace

LinePass::LinePass(const WordList& list, CaseRule rule, std::size_t line_capacity)
    : spelling_(&list.Spelling()), rule_(rule) {
  MakeRoom(line_capacity);
}

void LinePass::Grow(std::size_t length) {
  in_.resize(length + kSlack);
  upper_.resize(length + kSlack);
  out_.resize(length + kSlack);
}

void LinePass::TakeLine(std::string_view line) {
  MakeRoom(line.size());
  CopyAny(in_.data(), Bytes(line), line.size());
  CopyAny(out_.data(), Bytes(line), line.size());
}

ConvertedLine LinePass::Convert(std::string_view line) {
  if (report_) changes_.clear();
  ConvertedLine converted;
  if (state_ == CommentState::InBlock) {
    converted.Text = PassBlockLine(line);
    return converted;
  }
  if (state_ == CommentState::Code && line.empty()) return converted;
  TakeLine(line);
  const std::size_t n = line.size();
  ScanMasks masks;
  const ScanMasks* first = nullptr;
  if (state_ == CommentState::AfterBlock) {
    state_ = CommentState::Code;
  } else if (MayOpenBlock(in_.data(), n, masks, first) && HandleCommentBlock(line, converted)) {
    return converted;
  }
  ConvertCode(in_.data(), out_.data(), n, first, line);
  converted.Text = {reinterpret_cast<const char*>(out_.data()), n};
  return converted;
}

bool LinePass::ConvertInto(const unsigned char* line, std::size_t n, unsigned char* out) {
  const std::string_view view(reinterpret_cast<const char*>(line), n);
  ScanMasks masks;
  const ScanMasks* first = nullptr;
  switch (state_) {
    case CommentState::InBlock:
      PassBlockLine(view);
      return true;
    case CommentState::AfterBlock:
      state_ = CommentState::Code;
      break;
    case CommentState::Code:
      if (MayOpenBlock(line, n, masks, first)) return false;
      break;
  }
  ConvertCode(line, out, n, first, view);
  return true;
}

bool LinePass::MayOpenBlock(const unsigned char* text, std::size_t n, ScanMasks& masks, const ScanMasks*& first) {
  // A line of one block has its masks found once, for this test and the
  // scan; a longer one is tested on its own.
  if (n > kMaskBytes) return MayHoldComment(text, n);
  masks = MasksOf(text, n);
  first = &masks;
  return n >= 4 && (masks.Comm & BitsBelow(n - 3)) != 0;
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

void LinePass::ConvertCode(const unsigned char* text, unsigned char* out, std::size_t n,
                           const ScanMasks* first, std::string_view line) {
  // The output is the line with the listed tokens respelled, and a spelling
  // has the length of its token. The token scan goes 64 bytes at a time up
  // to the tail; a token may go on from one block into the next.
  bool open = false;
  std::size_t start = 0;
  for (std::size_t base = 0; base < n; base += kMaskBytes) {
    const std::size_t left = n - base;
    const ScanMasks masks = base == 0 && first != nullptr ? *first : MasksOf(text + base, left);
    std::uint64_t inside = BitsBelow(left);
    const std::uint64_t tail = masks.Tail & inside;
    if (tail != 0) inside &= (tail & (0 - tail)) - 1;
    const bool last = left <= kMaskBytes || tail != 0;
    const std::uint64_t starts = masks.Token & inside;
    const std::uint64_t stops = ~(masks.GoesOn & inside);
    std::uint64_t from = ~std::uint64_t{0};
    for (;;) {
      if (!open) {
        if ((starts & from) == 0) break;
        const auto s = static_cast<unsigned>(std::countr_zero(starts & from));
        start = base + s;
        open = true;
        from = From(s + 1);
      }
      if ((stops & from) == 0) break;  // on into the next block
      const auto e = static_cast<unsigned>(std::countr_zero(stops & from));
      EndToken(text, out, start, base + e, line);
      open = false;
      from = From(e);
    }
    if (last) {
      if (open) EndToken(text, out, start, base + static_cast<std::size_t>(std::popcount(inside)), line);
      break;
    }
  }
}

void LinePass::EndToken(const unsigned char* text, unsigned char* out, std::size_t start,
                        std::size_t end, std::string_view line) {
  const std::size_t length = end - start;
  // A token longer than the lookup takes is never in the list.
  if (length > kKeyWordLength) return;
  if (text[start] == '.' && start > 0 && EndsOperand(text[start - 1])) return;  // a field name
  unsigned char* to = out + start;
  if (!spelling_->Respell(text + start, to, length, rule_) || !report_) return;
  if (std::memcmp(to, line.data() + start, length) != 0) NoteChange(start, line.substr(start, length), to);
}

void LinePass::NoteChange(std::size_t at, std::string_view was, const unsigned char* now) {
  changes_.push_back({at + 1, was, {reinterpret_cast<const char*>(now), was.size()}});
}

}  // namespace recase
