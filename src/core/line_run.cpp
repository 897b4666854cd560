#include "core/line_run.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/constants.h"
#include "core/field_name.h"
#include "core/text_directive.h"
#include "core/word_index.h"

namespace recase {
namespace {

// The bits at and above bit, and those below n.
std::uint64_t From(std::size_t bit) { return bit >= 64 ? 0 : ~std::uint64_t{0} << bit; }
std::uint64_t BitsBelow(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }
unsigned Lowest(std::uint64_t bits) { return static_cast<unsigned>(std::countr_zero(bits)); }

// One run's scan, window by window, and what it carries from one window to
// the next: the line under way and a token that goes on into the next.
class RunScan {
 public:
  RunScan(const SpellingTable& spelling, CaseRule rule, LineEnds ends, const unsigned char* in, std::size_t n,
          unsigned char* out, std::vector<RunChange>* changes)
      : spelling_(spelling), rule_(rule), ends_(ends), in_(in), n_(n), out_(out), changes_(changes) {}

  LineRun Scan() {
    ScanWindows();
    // The changes of a line that is not taken go with it.
    if (changes_ != nullptr) changes_->resize(line_changes_);
    return run_;
  }

 private:
  void ScanWindows();
  // The tokens whose first byte is among starts, all in the code part of
  // the line under way; stops are the bytes that end a token.
  void Tokens(std::size_t base, std::uint64_t starts, std::uint64_t stops);
  void Token(std::size_t start, std::size_t end);
  // The line under way ends at the line end at at; false when the run
  // stops before it.
  bool EndLine(std::size_t at);

  const SpellingTable& spelling_;
  CaseRule rule_;
  LineEnds ends_;
  const unsigned char* in_;
  std::size_t n_;
  unsigned char* out_;
  std::vector<RunChange>* changes_;
  LineRun run_;
  std::size_t line_changes_ = 0;  // the changes of the lines taken
  // The line under way.
  std::size_t line_start_ = 0;
  bool in_tail_ = false;     // its tail has begun
  bool token_seen_ = false;  // its code part has had a token
  bool text_ = false;        // it is a directive whose operand is text: nothing more is respelled
  bool comm_ = false;        // it holds "comm" in some case
  // A token of it that goes on into the next window.
  bool open_ = false;
  std::size_t open_start_ = 0;
};

void RunScan::ScanWindows() {
  // Bit 63 of the window before, of the masks whose bits reach into the next.
  std::uint64_t token_before = 0, cr_before = 0, c_before = 0, o_before = 0, m_before = 0;
  for (std::size_t base = 0; base < n_; base += kMaskBytes) {
    std::memcpy(out_ + base, in_ + base, kMaskBytes);
    const WindowMasks w = WindowMasksOf(in_ + base);
    const std::uint64_t valid = BitsBelow(n_ - base);
    const std::uint64_t after_token = (w.Token << 1) | token_before;
    // A token begins at a token character that does not carry on the one
    // before it, and ends at the first byte after it that does not carry it on.
    const std::uint64_t starts = w.Token & ~(w.GoesOn & after_token);
    const std::uint64_t stops = after_token & ~w.GoesOn;
    // The last m of "comm": a line holding one goes to the line pass.
    const std::uint64_t comm = w.M & ((w.M << 1) | m_before) & ((w.O << 2) | o_before) & ((w.C << 3) | c_before);
    std::uint64_t line_ends = w.Cr;
    if (ends_ == LineEnds::Modes) line_ends |= w.Lf & ~((w.Cr << 1) | cr_before);
    line_ends &= valid;
    token_before = w.Token >> 63;
    cr_before = w.Cr >> 63;
    c_before = w.C >> 61, o_before = w.O >> 62, m_before = w.M >> 63;

    if (open_) {
      if (stops == 0) continue;  // a run of 64 token characters, and no line end
      open_ = false;
      Token(open_start_, base + Lowest(stops));
    }
    // Each line of the window in turn, from where the line under way stands.
    for (std::size_t from = line_start_ > base ? line_start_ - base : 0; from < kMaskBytes;) {
      const std::uint64_t line_end = line_ends & From(from);
      const std::size_t to = line_end != 0 ? Lowest(line_end) : kMaskBytes;
      const std::uint64_t span = From(from) & BitsBelow(to);
      if ((comm & span) != 0) comm_ = true;
      if (!in_tail_ && !text_) {
        std::uint64_t code = span & valid;
        const std::uint64_t tail = w.Tail & code;
        if (tail != 0) {
          code &= (tail & (0 - tail)) - 1;
          in_tail_ = true;
        }
        Tokens(base, starts & code, stops);
      }
      if (line_end == 0) break;
      if (!EndLine(base + to)) return;
      from = line_start_ - base;
    }
    // A DOS line longer than a line can be is not taken here.
    if (ends_ == LineEnds::Dos && line_start_ + kLineCapacity < base + kMaskBytes) return;
  }
}

void RunScan::Tokens(std::size_t base, std::uint64_t starts, std::uint64_t stops) {
  while (starts != 0 && !text_) {
    const unsigned start = Lowest(starts);
    starts &= starts - 1;
    const std::uint64_t stop = stops & From(start + 1);
    if (stop == 0) {
      open_ = true;
      open_start_ = base + start;
      return;
    }
    Token(base + start, base + Lowest(stop));
  }
}

void RunScan::Token(std::size_t start, std::size_t end) {
  const std::size_t length = end - start;
  if (!token_seen_) {
    token_seen_ = true;
    // Followed by a colon it is a label.
    text_ = MayBeginTextDirective(in_[start]) && IsTextDirective(in_ + start, length) && in_[end] != ':';
  }
  // A token longer than the lookup takes is never in the list.
  if (length > kKeyWordLength) return;
  if (in_[start] == '.' && start > line_start_ && EndsOperand(in_[start - 1])) return;  // a field name
  unsigned char* to = out_ + start;
  if (!spelling_.Respell(in_ + start, to, length, rule_) || changes_ == nullptr) return;
  if (std::memcmp(to, in_ + start, length) != 0)
    changes_->push_back({run_.Lines, start - line_start_ + 1, start, length});
}

bool RunScan::EndLine(std::size_t at) {
  if (comm_) return false;
  std::size_t next = at + 1;
  if (ends_ == LineEnds::Dos) {
    if (at - line_start_ > kLineCapacity || next >= n_ || in_[next] != kLF) return false;
    next = at + 2;
  } else if (in_[at] == kCR && next < n_ && in_[next] == kLF) {
    next = at + 2;
  }
  run_.Bytes = next;
  ++run_.Lines;
  if (changes_ != nullptr) line_changes_ = changes_->size();
  line_start_ = next;
  in_tail_ = token_seen_ = text_ = comm_ = false;
  return true;
}

}  // namespace

LineRun ConvertLineRun(const SpellingTable& spelling, CaseRule rule, LineEnds ends, const unsigned char* in,
                       std::size_t n, unsigned char* out, std::vector<RunChange>* changes) {
  return RunScan(spelling, rule, ends, in, n, out, changes).Scan();
}

}  // namespace recase
