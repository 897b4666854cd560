// The conversion of one source line, the one pass every mode of the program
// uses: the tail from the first ; ' or " passes unchanged, the code part is
// cut into tokens and each token is respelled through the word list (but
// for the operand of a line that begins with INCLUDE, TITLE or another
// directive of text_directive.h), and a COMMENT block passes whole but for
// the case of its keyword. The rules that differ between the DOS run and
// the modes are the pass's LineRules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/case_rule.h"
#include "core/file_names.h"
#include "core/scan_masks.h"
#include "core/spelling_table.h"

namespace recase {

class WordList;

// Where the next line stands toward COMMENT blocks.
enum class CommentState : std::uint8_t {
  Code,        // an ordinary line: a COMMENT directive on it opens a block
  InBlock,     // inside a block: passed whole; a line with the delimiter ends it
  AfterBlock,  // right after a block's last line: code, but no directive is looked for
  Off,         // after "; recase: off": passed whole up to "; recase: on"
};

// The rules of the modes that the DOS run has not: the DOS run keeps the
// old program's rules (all false).
struct LineRules {
  // A COMMENT line that holds its delimiter again after it is a block of
  // its own, as the assembler reads it.
  bool OneLineComment = false;
  // "; recase: off", "; recase: on" and "; recase: skip" (comment_switch.h).
  bool Switches = false;
  // The names a source defines are written as they stand (name_definitions.h).
  bool OwnNames = false;
};
inline constexpr LineRules kDosRules{};
inline constexpr LineRules kModeRules{true, true, true};

// One respelled word of a line.
struct LineChange {
  std::size_t Column = 0;  // 1-based position in the line
  std::string_view Was;    // as the source spells it
  std::string_view Now;    // as the output spells it
};

struct ConvertedLine {
  std::string_view Text;      // lasts until the next conversion
  bool CommentError = false;  // a COMMENT directive without a delimiter
};

class LinePass {
 public:
  // Past the characters of a line, so that short moves and the scan may go
  // in whole blocks.
  static constexpr std::size_t kSlack = 128;
  static_assert(kSlack >= kMaskReach && kSlack >= kRespellReach && kSlack >= kCommentGateReach);

  // Tokens are respelled through list, which must outlive the pass. Room
  // for lines of up to line_capacity characters is taken now; a longer line
  // takes more as it comes. The lines are read by rules and scanned at level.
  LinePass(const WordList& list, CaseRule rule, std::size_t line_capacity, LineRules rules = kDosRules,
           ScanLevel level = BestScanLevel());

  // The first line of a source comes next: no block is open, and the source
  // has no names of its own yet.
  void StartSource() {
    state_ = CommentState::Code;
    off_ = false;
    names_.Clear();
    RespellWithList();
  }
  CommentState State() const { return off_ && state_ != CommentState::InBlock ? CommentState::Off : state_; }
  CaseRule Rule() const { return rule_; }
  ScanLevel Level() const { return level_; }
  const LineRules& Rules() const { return rules_; }
  // The source's own names, which the tokens spelled like them keep: those
  // its OPTION NOKEYWORD lines so far gave, and those added here (the names
  // it defines, found before its first line is converted).
  const FileNames& Names() const { return names_; }
  void AddNames(const FileNames& names) { names_.Merge(names); }
  // What a run of lines (line_run.h) asks of them.
  RunWords WordsForRun() const {
    return {names_.Empty() ? nullptr : &names_, rules_.Switches, names_.Count() == names_out_};
  }
  // The table tokens are respelled with, and the list's own.
  const SpellingTable& Spelling() const { return *spelling_; }
  const SpellingTable& ListSpelling() const { return *list_spelling_; }
  // Respells with table, a copy of the list's from which the source's names
  // so far are taken out (FileNames::TakeOutOf), up to the next
  // StartSource; it must last as long.
  void RespellWithout(const SpellingTable& table) {
    spelling_ = &table;
    names_out_ = names_.Count();
  }
  void RespellWithList() {
    spelling_ = list_spelling_;
    names_out_ = 0;
  }
  // The character that closes the open block.
  unsigned char Delimiter() const { return delimiter_; }
  // Goes on from where State() and Delimiter() told, after a line that was
  // converted a piece at a time.
  void Resume(CommentState state, unsigned char delimiter) {
    // A block may stand inside a part that is switched off.
    if (state == CommentState::Off || state == CommentState::Code) off_ = state == CommentState::Off;
    state_ = state == CommentState::Off ? CommentState::Code : state;
    delimiter_ = delimiter;
  }

  // Converts one line of any length, given without its line end. The text
  // has the line's length: the line as it stands but for the case of the
  // listed words.
  ConvertedLine Convert(std::string_view line);

  // Converts the n bytes of a line of a block, without its line end, into
  // out, which holds a copy of them or is line itself; the kSlack bytes
  // after the line may be read, and those after out written back with what
  // they hold. False, with nothing changed, for a line that may hold a
  // COMMENT directive, which Convert must take. Changes are not reported.
  // A copy converts faster: a respelling written in place slows the reading
  // of the next token.
  bool ConvertInto(const unsigned char* line, std::size_t n, unsigned char* out);
  // Whether the n bytes of line, the line that comes next, are one that
  // ConvertInto refuses. The kSlack bytes after the line may be read.
  bool TakesWhole(const unsigned char* line, std::size_t n) const {
    return state_ == CommentState::Code && MayOpenBlock(line, n, MasksOf(line, n, level_));
  }

  // Respells the n bytes of text, a piece of the code part of a line too
  // long to be held whole, into out as ConvertInto does, but with no COMMENT
  // step. The piece begins where no token goes on from the byte before it;
  // first_token says that no token of the line came before it. Gives how far
  // it respelled: n, or the end of a directive whose operand is text, after
  // which nothing of the line is respelled. Changes() are reported.
  std::size_t ConvertCodePiece(const unsigned char* text, std::size_t n, unsigned char* out, bool first_token);

  // While on, Changes() lists the words whose spelling the last conversion
  // changed.
  void ReportChanges(bool on) { report_ = on; }
  std::span<const LineChange> Changes() const { return changes_; }

 private:
  void MakeRoom(std::size_t length) {
    if (out_.size() < length + kSlack) Grow(length);
  }
  void Grow(std::size_t length);
  // The line into both copies, with the room it needs.
  void TakeLine(std::string_view line);
  // Whether the n bytes of text, a line of code whose first block has the
  // masks head, may hold a COMMENT directive.
  bool MayOpenBlock(const unsigned char* text, std::size_t n, const ScanMasks& head) const;
  // The COMMENT step: true when the line opens a block and is written.
  bool HandleCommentBlock(std::string_view line, ConvertedLine& converted);
  std::string_view PassBlockLine(std::string_view line);
  // A line while conversion is off: passed whole, but looked at for the
  // COMMENT blocks and the switch that turns it on again.
  std::string_view PassOffLine(std::string_view line);
  // The state after a COMMENT line whose directive is given.
  void OpenBlock(std::string_view line, std::size_t keyword, unsigned char delimiter);
  // The n bytes of text, their tail split off and the code part respelled,
  // into out, which holds a copy of them or is text itself; head holds the
  // masks of the first block. Changes are reported against line.
  void ConvertCode(const unsigned char* text, unsigned char* out, std::size_t n, const ScanMasks& head,
                   std::string_view line);
  // The same for the first n bytes, all of which may be respelled.
  void RespellCode(const unsigned char* text, unsigned char* out, std::size_t n, const ScanMasks& head,
                   std::string_view line);
  // Respells the token from start to end, if it may be.
  void EndToken(const unsigned char* text, unsigned char* out, std::size_t start, std::size_t end,
                std::string_view line);
  void NoteChange(std::size_t at, std::string_view was, const unsigned char* now);

  const SpellingTable* list_spelling_;
  const SpellingTable* spelling_;
  // How many of names_ the table spelling_ has none of: all of them, or none
  // where it is the list's.
  std::size_t names_out_ = 0;
  CaseRule rule_;
  ScanLevel level_;
  LineRules rules_;
  CommentState state_ = CommentState::Code;
  bool off_ = false;  // switched off by a comment
  FileNames names_;
  unsigned char delimiter_ = 0;  // of the open block
  bool report_ = false;
  std::vector<unsigned char> in_;   // the line as given, with room to spare
  std::vector<unsigned char> out_;  // the converted line, with room to spare
  std::vector<LineChange> changes_;
};

}  // namespace recase
