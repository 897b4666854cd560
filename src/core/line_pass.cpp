#include "core/line_pass.h"

#include <bit>
#include <cstring>

#include "base/short_string.h"
#include "core/comment_block.h"
#include "core/comment_switch.h"
#include "core/field_name.h"
#include "core/scan_masks.h"
#include "core/spelling_table.h"
#include "core/text_directive.h"
#include "core/word_list.h"

namespace recase {
namespace {
const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Copies n bytes that need not fit a capacity.
[[gnu::always_inline]] inline void CopyAny(unsigned char* to, const unsigned char* from, std::size_t n) {
  if (n <= kTokenCapacity) detail::CopyBytes<kTokenCapacity>(to, from, n);
  else std::memcpy(to, from, n);
}

// The bits at and above bit, and those below n.
std::uint64_t From(unsigned bit) { return bit >= 64 ? 0 : ~std::uint64_t{0} << bit; }
std::uint64_t BitsBelow(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

bool BeginsTail(unsigned char c) { return c == ';' || c == '\'' || c == '"'; }

// Where the first token of the n bytes of text begins, from at on, or n
// when the code part holds none. For lines whose first block holds no token.
std::size_t FirstTokenFrom(const unsigned char* text, std::size_t at, std::size_t n) {
  for (; at < n && !BeginsTail(text[at]); ++at)
    if (IsTokenChar(text[at])) return at;
  return n;
}

// The end of the token from start on in the n bytes of text, byte by byte,
// no further than the longest directive and a % before it.
std::size_t DirectiveEnd(const unsigned char* text, std::size_t start, std::size_t n) {
  std::size_t end = start + 1;
  while (end < n && end - start <= kLongestTextDirective + 1 && IsTokenChar(text[end]) && text[end] != '.') ++end;
  return end;
}

// How far the scan of the n bytes of text may respell: to the end, or to the
// end of the first token of the code part where that is a directive whose
// operand passes as it stands (followed by a colon it is a label, and one
// of the source's own names is no directive); a % alone before it counts
// as part of it. head holds the masks of the first block. Asked of every
// line, so an ordinary line costs a few operations on the masks.
std::size_t RespelledEnd(const unsigned char* text, std::size_t n, const ScanMasks& head, const FileNames& names) {
  const std::uint64_t within = BitsBelow(n);
  const std::uint64_t starts = head.Token & within;
  std::size_t start = 0;
  if (starts != 0) {
    start = static_cast<std::size_t>(std::countr_zero(starts));
    if (!MayBeginTextDirective(text[start])) return n;
    if ((head.Tail & within & BitsBelow(start)) != 0) return n;  // the token is in the tail
  } else {
    if ((head.Tail & within) != 0 || n <= kMaskBytes) return n;
    start = FirstTokenFrom(text, kMaskBytes, n);
    if (start == n || !MayBeginTextDirective(text[start])) return n;
  }
  // The token's end: by the masks where it ends within the first block,
  // else byte by byte.
  std::size_t end = start + 1;
  const std::uint64_t stops = ~(head.GoesOn & within) & From(static_cast<unsigned>(end));
  if (start < kMaskBytes && stops != 0) end = static_cast<std::size_t>(std::countr_zero(stops));
  else end = DirectiveEnd(text, start, n);
  if (end == start + 1 && text[start] == '%') {
    start = DirectiveAfterPercent(text, end, n);
    if (start == n || !IsTokenChar(text[start])) return n;
    end = DirectiveEnd(text, start, n);
  }
  if (!IsTextDirectiveWord(text + start, end - start) || (end < n && text[end] == ':')) return n;
  if (!names.Empty() && names.Has(text + start, end - start)) return n;
  return end;
}
}  // namespace

LinePass::LinePass(const WordList& list, CaseRule rule, std::size_t line_capacity, LineRules rules, ScanLevel level)
    : list_spelling_(&list.Spelling()), spelling_(list_spelling_), rule_(rule), level_(level), rules_(rules) {
  MakeRoom(line_capacity);
}

void LinePass::Grow(std::size_t length) {
  in_.resize(length + kSlack);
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
  if (off_) {
    converted.Text = PassOffLine(line);
    return converted;
  }
  if (state_ == CommentState::Code && line.empty()) return converted;
  TakeLine(line);
  const std::size_t n = line.size();
  const ScanMasks head = MasksOf(in_.data(), n, level_);
  if (state_ == CommentState::AfterBlock) {
    state_ = CommentState::Code;
  } else if (MayOpenBlock(in_.data(), n, head) && HandleCommentBlock(line, converted)) {
    return converted;
  }
  if (rules_.Switches && MayHoldSwitch(in_.data(), n)) {
    const CommentSwitch found = FindCommentSwitch(line);
    if (found == CommentSwitch::Off || found == CommentSwitch::Skip) {
      off_ = found == CommentSwitch::Off;
      converted.Text = line;
      return converted;
    }
  }
  ConvertCode(in_.data(), out_.data(), n, head, line);
  converted.Text = {reinterpret_cast<const char*>(out_.data()), n};
  return converted;
}

bool LinePass::ConvertInto(const unsigned char* line, std::size_t n, unsigned char* out) {
  const std::string_view view(reinterpret_cast<const char*>(line), n);
  if (state_ == CommentState::InBlock) {
    PassBlockLine(view);
    return true;
  }
  if (off_ || (rules_.Switches && MayHoldSwitch(line, n))) return false;
  const ScanMasks head = MasksOf(line, n, level_);
  if (state_ == CommentState::AfterBlock) state_ = CommentState::Code;
  else if (MayOpenBlock(line, n, head)) return false;
  ConvertCode(line, out, n, head, view);
  return true;
}

bool LinePass::MayOpenBlock(const unsigned char* text, std::size_t n, const ScanMasks& head) const {
  // A line of one block is tested with its masks; a longer one on its own.
  if (n > kMaskBytes) return MayHoldComment(text, n, level_);
  return n >= 4 && (head.Comm & BitsBelow(n - 3)) != 0;
}

bool LinePass::HandleCommentBlock(std::string_view line, ConvertedLine& converted) {
  const CommentDirective directive = FindCommentDirective(line);
  if (directive.Found == CommentDirective::NoDelimiter) converted.CommentError = true;
  if (directive.Found != CommentDirective::Block) return false;

  // Nothing on the line but the keyword's case changes.
  unsigned char* out = out_.data();
  std::memcpy(out, line.data(), line.size());
  const std::string_view keyword = CommentKeyword(rule_);
  const std::size_t at = directive.Keyword - 1;
  std::memcpy(out + at, keyword.data(), keyword.size());
  if (report_ && line.compare(at, keyword.size(), keyword) != 0)
    NoteChange(at, line.substr(at, keyword.size()), out + at);
  OpenBlock(line, directive.Keyword, directive.Delimiter);
  converted.Text = {reinterpret_cast<const char*>(out), line.size()};
  return true;
}

void LinePass::OpenBlock(std::string_view line, std::size_t keyword, unsigned char delimiter) {
  // A delimiter of 0 closes the block on its own line.
  delimiter_ = delimiter;
  state_ = delimiter_ == 0 ? CommentState::AfterBlock : CommentState::InBlock;
  if (!rules_.OneLineComment || delimiter_ == 0) return;
  // The delimiter again after itself: the next line is code.
  const std::size_t at = line.find(static_cast<char>(delimiter_), keyword - 1 + CommentKeyword(rule_).size());
  if (at != std::string_view::npos && line.find(static_cast<char>(delimiter_), at + 1) != std::string_view::npos)
    state_ = CommentState::Code;
}

std::string_view LinePass::PassBlockLine(std::string_view line) {
  if (!line.empty() && std::memchr(line.data(), delimiter_, line.size()) != nullptr) state_ = CommentState::AfterBlock;
  return line;
}

std::string_view LinePass::PassOffLine(std::string_view line) {
  if (state_ == CommentState::AfterBlock) {
    state_ = CommentState::Code;
  } else if (!line.empty()) {
    // MayHoldComment reads past the line: the copy has the room.
    TakeLine(line);
    const bool found =
        MayHoldComment(in_.data(), line.size(), level_) && FindCommentDirective(line).Found == CommentDirective::Block;
    const CommentDirective directive = found ? FindCommentDirective(line) : CommentDirective{};
    if (found) {
      OpenBlock(line, directive.Keyword, directive.Delimiter);
      return line;
    }
  }
  if (FindCommentSwitch(line) == CommentSwitch::On) off_ = false;
  return line;
}

void LinePass::ConvertCode(const unsigned char* text, unsigned char* out, std::size_t n, const ScanMasks& head,
                           std::string_view line) {
  // The output is the line with the listed tokens respelled, and a spelling
  // has the length of its token. The token scan goes 64 bytes at a time up
  // to the tail, or up to the end of a directive whose operand is text; a
  // token may go on from one block into the next.
  const std::uint64_t starts = head.Token & BitsBelow(n);
  if (starts != 0 && (text[std::countr_zero(starts)] | 0x20) == 'o') {
    const std::size_t code = CodePartLength(text, n);
    if (BeginsWithOption(text, code)) NoteNoKeywords(text, code, *list_spelling_, names_);
  }
  RespellCode(text, out, RespelledEnd(text, n, head, names_), head, line);
}

std::size_t LinePass::ConvertCodePiece(const unsigned char* text, std::size_t n, unsigned char* out, bool first_token) {
  if (report_) changes_.clear();
  const ScanMasks head = MasksOf(text, n, level_);
  const std::size_t respelled = first_token ? RespelledEnd(text, n, head, names_) : n;
  RespellCode(text, out, respelled, head, {reinterpret_cast<const char*>(text), n});
  return respelled;
}

void LinePass::RespellCode(const unsigned char* text, unsigned char* out, std::size_t n, const ScanMasks& head,
                           std::string_view line) {
  bool open = false;
  std::size_t start = 0;
  for (std::size_t base = 0; base < n; base += kMaskBytes) {
    const std::size_t left = n - base;
    const ScanMasks masks = base == 0 ? head : MasksOf(text + base, left, level_);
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

void LinePass::EndToken(const unsigned char* text, unsigned char* out, std::size_t start, std::size_t end,
                        std::string_view line) {
  const std::size_t length = end - start;
  // A token longer than the lookup takes is never in the list.
  if (length > kKeyWordLength) return;
  if (text[start] == '.' && start > 0 && EndsOperand(text[start - 1])) return;  // a field name
  if (!names_.Empty() && names_.Has(text + start, length)) return;              // the source's own name
  unsigned char* to = out + start;
  if (!spelling_->Respell(text + start, to, length, rule_)) return;
  if (report_ && std::memcmp(to, line.data() + start, length) != 0) NoteChange(start, line.substr(start, length), to);
}

void LinePass::NoteChange(std::size_t at, std::string_view was, const unsigned char* now) {
  changes_.push_back({at + 1, was, {reinterpret_cast<const char*>(now), was.size()}});
}

}  // namespace recase
