#include "core/line_run.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/constants.h"
#include "core/comment_switch.h"
#include "core/field_name.h"
#include "core/text_directive.h"
#include "core/window_avx2.h"
#include "core/word_index.h"
#include "core/x86.h"

namespace recase {
namespace {

// The bits at and above bit, and those below n, for bit and n up to 64;
// without a branch, as the scan asks them of every line.
std::uint64_t From(std::size_t bit) { return (~std::uint64_t{0} << (bit & 63)) & (0 - std::uint64_t{bit < 64}); }
std::uint64_t BitsBelow(std::size_t n) { return ((std::uint64_t{1} << (n & 63)) - 1) | (0 - std::uint64_t{n >= 64}); }
// The lowest bit set of bits, which are not 0.
unsigned Lowest(std::uint64_t bits) {
#if defined(__GNUC__)
  return static_cast<unsigned>(__builtin_ctzll(bits));
#else
  return static_cast<unsigned>(std::countr_zero(bits));
#endif
}

// The bits set, counted in a few steps where the processor's own count may
// be a call.
std::size_t CountBits(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ULL;
  bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<std::size_t>((bits * 0x0101010101010101ULL) >> 56);
}

// One run's scan, window by window, and what it carries from one window to
// the next: the line under way and a token that goes on into the next.
class RunScan {
 public:
  RunScan(const SpellingTable& spelling, CaseRule rule, LineEnds ends, const unsigned char* in, std::size_t n,
          unsigned char* out, std::vector<RunChange>* changes, RunWords words, ScanLevel level)
      : speller_(spelling.For(rule)),
        words_(words),
        respell_names_(words.NamesOutOfTable ? nullptr : words.Names),
        level_(level),
        digit_words_(spelling.DigitBeginsWord()),
        ends_(ends),
        in_(in),
        n_(n),
        out_(out),
        changes_(changes) {}

  LineRun Scan() {
    const std::size_t first = changes_ != nullptr ? changes_->size() : 0;
    noted_ = first;
    ScanWindows();
    if (changes_ != nullptr) {
      changes_->resize(noted_);
      // The changes of a line that is not taken go with it.
      while (changes_->size() > first && changes_->back().Line >= run_.Lines) changes_->pop_back();
    }
    return run_;
  }

 private:
  // What the lines of a window tell its tokens.
  struct WindowLines {
    std::size_t Base = 0;
    std::uint64_t Ends = 0;     // the line ends in the window
    std::size_t Line = 0;       // the number in the run of the line under way at the window's start
    std::size_t LineStart = 0;  // where that line begins
  };

  void ScanWindows();
  // The scan's loop, built once for each way of finding the masks: the
  // wide one with the instructions that come with AVX2.
  template <bool kWide>
  [[gnu::always_inline]] inline void ScanWindowsAt();
#if RECASE_X86
  [[gnu::target("avx2,bmi,popcnt")]] void ScanWindowsWide();
#endif
  // The tokens whose first bytes are among starts, in the code parts of the
  // window's lines; firsts are those that come first in their line, stops
  // the bytes that end a token, and dots the window's '.' bytes.
  template <bool kWide>
  [[gnu::always_inline]] inline void Tokens(const WindowLines& lines, std::uint64_t starts, std::uint64_t firsts,
                                            std::uint64_t stops, std::uint64_t dots);
  // Respells a token; true when it is a directive whose operand is text.
  // Given what it reads as values, which a store of a respelling cannot
  // change, so that a loop over tokens keeps them in registers.
  [[gnu::always_inline]] inline bool Token(const SpellingTable::Speller& speller, const unsigned char* in,
                                           unsigned char* out, std::size_t start, std::size_t end, bool first);
  // Respells the token from start to end, if it may be; plain where no
  // change is noted and no name is to be looked for.
  // A token that does not begin with '.' is no field name.
  template <bool kWide = false, bool kMayBeField = true>
  [[gnu::always_inline]] inline void Respell(const SpellingTable::Speller& speller, const unsigned char* in,
                                             unsigned char* out, std::size_t start, std::size_t end, bool plain);
  // Whether the first token from start on, a % alone, is followed by a
  // directive whose operand is text; that directive is respelled.
  bool DirectiveAfterPercentAt(const SpellingTable::Speller& speller, std::size_t start);
  // Of the first tokens at firsts and the ; at tail, each a bit of the
  // window at base, those whose lines the run leaves to the line pass.
  std::uint64_t HeldLines(std::size_t base, std::uint64_t firsts, std::uint64_t tail) const;
  // Room in changes for a note of every token a window may hold.
  void MakeRoomForNotes();
  // The lines and columns of the changes noted from the first on, which
  // begin in the window's lines.
  void PlaceChanges(std::size_t first, const WindowLines& lines);

  SpellingTable::Speller speller_;
  RunWords words_;
  // The names that a respelling must be checked against: none where the
  // table has none of them.
  const FileNames* respell_names_;
  ScanLevel level_;
  bool digit_words_;  // a token that begins with a digit may be a word
  LineEnds ends_;
  const unsigned char* in_;
  std::size_t n_;
  unsigned char* out_;
  std::vector<RunChange>* changes_;
  // Each token looked up is noted at notes_[noted_], which is counted only
  // where its spelling changed: no branch on whether it did.
  RunChange* notes_ = nullptr;
  std::size_t noted_ = 0;
  LineRun run_;
  // The line under way.
  std::size_t line_start_ = 0;
  bool in_tail_ = false;        // its tail has begun
  bool token_seen_ = false;     // its code part has had a token
  bool text_ = false;           // it is a directive whose operand is text: nothing more is respelled
  bool comm_ = false;           // it holds "comm" in some case
  std::size_t window_end_ = 0;  // of the window under way
  // A directive after a % that a later window holds, to be respelled there.
  std::size_t deferred_start_ = 0;
  std::size_t deferred_end_ = 0;
  // A token of it that goes on into the next window.
  bool open_ = false;
  bool open_first_ = false;
  std::size_t open_start_ = 0;
};

void RunScan::ScanWindows() {
#if RECASE_X86
  if (level_ == ScanLevel::Avx2) {
    ScanWindowsWide();
    return;
  }
#endif
  ScanWindowsAt<false>();
}

#if RECASE_X86
void RunScan::ScanWindowsWide() { ScanWindowsAt<true>(); }
#endif

template <bool kWide>
void RunScan::ScanWindowsAt() {
  // Bit 63 of the window before, of the masks whose bits reach into the next.
  std::uint64_t token_before = 0, cr_before = 0, c_before = 0, o_before = 0, m_before = 0;
  for (std::size_t base = 0; base < n_; base += kMaskBytes) {
    std::memcpy(out_ + base, in_ + base, kMaskBytes);
    window_end_ = base + kMaskBytes;
#if RECASE_X86
    const WindowMasks w = kWide ? detail::WindowAvx2(in_ + base) : WindowMasksOf(in_ + base, level_);
#else
    const WindowMasks w = WindowMasksOf(in_ + base, level_);
#endif
    const std::uint64_t valid = BitsBelow(n_ - base);
    const std::uint64_t after_token = (w.Token << 1) | token_before;
    // A token begins at a token character that does not carry on the one
    // before it, and ends at the first byte after it that does not carry it on.
    const std::uint64_t starts = w.Token & ~(w.GoesOn & after_token);
    const std::uint64_t stops = after_token & ~w.GoesOn;
    // The tokens looked up: where no word begins with a digit, no number is.
    const std::uint64_t looked_up = starts & (digit_words_ ? ~std::uint64_t{0} : ~w.Digit);
    // The last m of "comm": a line holding one goes to the line pass.
    // Most windows hold no "mm", and so no "comm".
    std::uint64_t comm = w.M & ((w.M << 1) | m_before);
    if (comm != 0) [[unlikely]]
      comm &= ((w.O << 2) | o_before) & ((w.C << 3) | c_before);
    std::uint64_t line_ends = w.Cr;
    if (ends_ == LineEnds::Modes) line_ends |= w.Lf & ~((w.Cr << 1) | cr_before);
    line_ends &= valid;
    token_before = w.Token >> 63;
    cr_before = w.Cr >> 63;
    c_before = w.C >> 61, o_before = w.O >> 62, m_before = w.M >> 63;

    const WindowLines lines{base, line_ends, run_.Lines, line_start_};
    const std::size_t first_note = noted_;
    if (changes_ != nullptr) MakeRoomForNotes();
    // A directive after a % that ends in this window is respelled once the
    // window's copy no longer writes over it.
    if (deferred_end_ != 0 && deferred_end_ <= window_end_) [[unlikely]] {
      Respell(speller_, in_, out_, deferred_start_, deferred_end_, changes_ == nullptr && respell_names_ == nullptr);
      deferred_end_ = 0;
    }
    if (open_) {
      if (stops == 0) {  // a run of 64 token characters, and no line end
        comm_ |= comm != 0;
        continue;
      }
      open_ = false;
      if (Token(speller_, in_, out_, open_start_, base + Lowest(stops), open_first_)) text_ = true;
    }
    // The code parts of all the window's lines at once: a carry started at
    // each line's first byte (the window's first, for the line under way
    // unless it has left its code part) runs up through the bytes that
    // neither begin a tail nor end a line, and stops at the first that does.
    const std::uint64_t neither = ~(w.Tail | line_ends);
    const std::uint64_t line_starts = (line_ends << 1) | std::uint64_t{!(in_tail_ | text_)};
    const std::uint64_t code_part = ((neither + line_starts) ^ neither) & neither;
    const std::uint64_t code_starts = starts & code_part & valid;
    // The first token of each code part, where a borrow from the part's first
    // byte stops; one past a part stops it where the part has none. The
    // line under way has had its first where it has had a token.
    const std::uint64_t part_firsts = code_part & ~(code_part << 1) & ~std::uint64_t{token_seen_};
    const std::uint64_t borrowed = code_starts | (~code_part & (code_part << 1));
    const std::uint64_t firsts = (borrowed ^ (borrowed - part_firsts)) & code_starts;
    // So do the lines that may begin with OPTION or hold a switch, as
    // though they held "comm".
    const std::uint64_t option_firsts = firsts & w.O;
    const std::uint64_t semicolons = words_.Switches ? w.Tail & valid : 0;
    if ((option_firsts | semicolons) != 0) comm |= HeldLines(base, option_firsts, semicolons);

    // The line ends that may be taken, up to the first line that may not:
    // one that holds "comm", and under Dos one whose CR has no LF after it
    // or that is too long.
    std::uint64_t taken = line_ends;
    if ((comm & valid) != 0) taken &= BitsBelow(Lowest(comm & valid));
    if (ends_ == LineEnds::Dos && line_ends != 0) {
      const std::uint64_t next_lf = base + kMaskBytes < n_ && in_[base + kMaskBytes] == kLF ? 1 : 0;
      const std::uint64_t lf_after = ((w.Lf & valid) >> 1) | (next_lf << 63);
      const std::uint64_t lone = line_ends & ~lf_after;
      if (lone != 0) taken &= BitsBelow(Lowest(lone));
      if (base + Lowest(line_ends) - line_start_ > kLineCapacity) taken = 0;
    }
    // What the line under way at the window's end carries into the next.
    const std::uint64_t after_last =
        line_ends != 0 ? From(64 - static_cast<std::size_t>(std::countl_zero(line_ends))) : ~std::uint64_t{0};
    const bool carried = line_ends == 0;
    comm_ = (comm_ && carried) || (comm & valid & after_last) != 0;
    token_seen_ = (token_seen_ && carried) || (starts & code_part & valid & after_last) != 0;
    in_tail_ = (line_ends >> 63) == 0 && (code_part >> 63) == 0;
    if (!carried) text_ = false;
    if (taken != 0) {
      const std::size_t last = base + 63 - static_cast<std::size_t>(std::countl_zero(taken));
      std::size_t next = last + 1;
      if (ends_ == LineEnds::Dos || (in_[last] == kCR && next < n_ && in_[next] == kLF)) ++next;
      run_.Lines += CountBits(taken);
      run_.Bytes = line_start_ = next;
    }
    Tokens<kWide>(lines, code_starts & looked_up, firsts, stops, w.Token & ~w.GoesOn);
    if (noted_ != first_note) PlaceChanges(first_note, lines);
    // The run ends before a line it may not take, and before a DOS line
    // longer than a line can be.
    if (taken != line_ends || comm_) return;
    if (ends_ == LineEnds::Dos && line_start_ + kLineCapacity < base + kMaskBytes) return;
  }
}

template <bool kWide>
void RunScan::Tokens(const WindowLines& lines, std::uint64_t starts, std::uint64_t firsts, std::uint64_t stops,
                     std::uint64_t dots) {
  const SpellingTable::Speller speller = speller_;
  const unsigned char* const in = in_;
  unsigned char* const out = out_;
  const bool plain = changes_ == nullptr && respell_names_ == nullptr;
  // The first tokens that may be directives whose operand is text take the
  // long way; the others are only respelled. One that goes on into the next
  // window is asked there.
  std::uint64_t directives = 0;
  for (std::uint64_t rest = firsts & starts; rest != 0; rest &= rest - 1) {
    const unsigned start = Lowest(rest);
    const std::uint64_t stop = stops & (~std::uint64_t{1} << start);
    if (stop != 0 && MayBeTextDirective(in[lines.Base + start], Lowest(stop) - start)) directives |= rest & (0 - rest);
  }
  // Most windows have neither such a token nor one that begins with '.',
  // which may be a field name: their tokens go to the table with no test.
  if ((directives | (starts & dots)) == 0) {
    while (starts != 0) {
      const unsigned start = Lowest(starts);
      starts &= starts - 1;
      const std::uint64_t stop = stops & (~std::uint64_t{1} << start);
      if (stop == 0) {
        open_ = true;
        open_first_ = ((firsts >> start) & 1) != 0;
        open_start_ = lines.Base + start;
        return;
      }
      Respell<kWide, false>(speller, in, out, lines.Base + start, lines.Base + Lowest(stop), plain);
    }
    return;
  }
  while (starts != 0) {
    const unsigned start = Lowest(starts);
    starts &= starts - 1;
    const std::uint64_t stop = stops & (~std::uint64_t{1} << start);  // above start
    if (stop == 0) {
      open_ = true;
      open_first_ = ((firsts >> start) & 1) != 0;
      open_start_ = lines.Base + start;
      return;
    }
    if (((directives >> start) & 1) == 0) [[likely]] {
      Respell<kWide>(speller, in, out, lines.Base + start, lines.Base + Lowest(stop), plain);
      continue;
    }
    if (!Token(speller, in, out, lines.Base + start, lines.Base + Lowest(stop), true)) continue;
    // Nothing more of its line is respelled, in this window or the next.
    const std::uint64_t line_end = lines.Ends & From(start);
    if (line_end == 0) {
      text_ = true;
      return;
    }
    starts &= ~BitsBelow(Lowest(line_end));
  }
}

std::uint64_t RunScan::HeldLines(std::size_t base, std::uint64_t firsts, std::uint64_t tail) const {
  std::uint64_t held = 0;
  for (; firsts != 0; firsts &= firsts - 1) {
    const std::size_t at = base + Lowest(firsts);
    if (BeginsWithOption(in_ + at, n_ - at)) held |= firsts & (0 - firsts);
  }
  for (; tail != 0; tail &= tail - 1) {
    const std::size_t at = base + Lowest(tail);
    if (in_[at] == ';' && MayBeginSwitch(in_ + at, in_ + n_)) held |= tail & (0 - tail);
  }
  return held;
}

bool RunScan::DirectiveAfterPercentAt(const SpellingTable::Speller& speller, std::size_t start) {
  const std::size_t word = DirectiveAfterPercent(in_, start + 1, n_);
  if (word == n_ || !IsTokenChar(in_[word])) return false;
  std::size_t end = word + 1;
  while (end < n_ && end - word <= kLongestTextDirective + 1 && IsTokenChar(in_[end]) && in_[end] != '.') ++end;
  if (!IsTextDirectiveWord(in_ + word, end - word) || (end < n_ && in_[end] == ':') ||
      (words_.Names != nullptr && words_.Names->Has(in_ + word, end - word)))
    return false;
  // Nothing after the % is respelled but the directive.
  if (end <= window_end_) {
    Respell(speller, in_, out_, word, end, changes_ == nullptr && respell_names_ == nullptr);
  } else {
    deferred_start_ = word;
    deferred_end_ = end;
  }
  return true;
}

bool RunScan::Token(const SpellingTable::Speller& speller, const unsigned char* in, unsigned char* out,
                    std::size_t start, std::size_t end, bool first) {
  const std::size_t length = end - start;
  // Followed by a colon it is a label, and one of the source's own names
  // is no directive.
  bool text = false;
  bool percent = false;
  if ((MayBeTextDirective(in[start], length) & first) != 0) {
    if (length == 1) percent = true;
    else
      text = IsTextDirectiveWord(in + start, length) && in[end] != ':' &&
             !(words_.Names != nullptr && words_.Names->Has(in + start, length));
  }
  Respell(speller, in, out, start, end, changes_ == nullptr && respell_names_ == nullptr);
  // The % first, as a respelling writes the bytes after its token as they stand.
  if (percent) [[unlikely]]
    text = DirectiveAfterPercentAt(speller, start);
  return text;
}

template <bool kWide, bool kMayBeField>
void RunScan::Respell(const SpellingTable::Speller& speller, const unsigned char* in, unsigned char* out,
                      std::size_t start, std::size_t end, bool plain) {
  const std::size_t length = end - start;
  // A token longer than the lookup takes is never in the list. The byte
  // before a line's first byte is a line end, which ends no operand.
  if (length > kKeyWordLength) return;
  if (kMayBeField && in[start] == '.' && start != 0 && EndsOperand(in[start - 1])) return;  // a field name
  if (plain) {
#if RECASE_X86
    if constexpr (kWide) {
      speller.RespellWide(in + start, out + start, length);
      return;
    }
#endif
    speller.Respell(in + start, out + start, length);
    return;
  }
  // A source's own name is looked for only where the spelling would change.
#if RECASE_X86
  bool changed = kWide ? speller.RespellChangedWide(in + start, out + start, length)
                       : speller.RespellChanged(in + start, out + start, length);
#else
  bool changed = speller.RespellChanged(in + start, out + start, length);
#endif
  if (changed && respell_names_ != nullptr && respell_names_->Has(in + start, length)) {
    std::memcpy(out + start, in + start, length);
    changed = false;
  }
  if (changes_ == nullptr) return;
  RunChange& note = notes_[noted_];
  note.Offset = start;
  note.Length = length;
  noted_ += changed;
}

void RunScan::MakeRoomForNotes() {
  // A token may begin at every byte ("..."), and one may come from the
  // window before.
  constexpr std::size_t kNotesInWindow = kMaskBytes + 1;
  if (changes_->size() < noted_ + kNotesInWindow) changes_->resize(2 * (noted_ + kNotesInWindow));
  notes_ = changes_->data();
}

void RunScan::PlaceChanges(std::size_t first, const WindowLines& lines) {
  const std::size_t base = lines.Base;
  for (std::size_t i = first; i < noted_; ++i) {
    RunChange& change = notes_[i];
    const std::size_t start = change.Offset;
    // The token's line: the one under way at the window's start, or the one
    // after the last line end before it.
    const std::uint64_t ends_before = start >= base ? lines.Ends & BitsBelow(start - base) : 0;
    std::size_t line = lines.Line, line_start = lines.LineStart;
    if (ends_before != 0) {
      const std::size_t at = base + 63 - static_cast<std::size_t>(std::countl_zero(ends_before));
      line += CountBits(ends_before);
      line_start = at + (in_[at] == kCR && in_[at + 1] == kLF ? 2 : 1);
    }
    change.Line = line;
    change.Column = start - line_start + 1;
  }
}

}  // namespace

LineRun ConvertLineRun(const SpellingTable& spelling, CaseRule rule, LineEnds ends, const unsigned char* in,
                       std::size_t n, unsigned char* out, std::vector<RunChange>* changes, RunWords words,
                       ScanLevel level) {
  return RunScan(spelling, rule, ends, in, n, out, changes, words, level).Scan();
}

}  // namespace recase
