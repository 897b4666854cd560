// The names a source defines, found in a first pass over its bytes before
// the modes convert it: a token spelled like a word of the list that the
// source defines is then written as it stands everywhere in that source.
// A definition is the first token of a line's code part when it is a label
// (NAME: or NAME::, not a segment register), when the next token is a
// directive that defines it (LABEL PROC MACRO EQU = TEXTEQU STRUC STRUCT
// UNION RECORD TYPEDEF SEGMENT GROUP PROTO, or a data directive not followed
// by PTR), and each name of a PUBLIC, EXTRN, EXTERN or EXTERNDEF line.
// Lines of COMMENT blocks define nothing; the blocks are told as the modes
// tell them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/file_names.h"
#include "core/scan_masks.h"
#include "core/spelling_table.h"

namespace recase {

// How much of a line the scan looks at: a definition stands at its start.
// A COMMENT directive further out on a longer line is not seen here either.
inline constexpr std::size_t kDefinitionReach = 4096;

class DefinitionScan {
 public:
  // level, at most BestScanLevel(), is how its bytes are classified.
  explicit DefinitionScan(const SpellingTable& spelling, ScanLevel level = BestScanLevel())
      : spelling_(&spelling), level_(level) {}

  // The next n bytes of the source, its lines ending at LF, CR LF or a lone CR.
  void Feed(const unsigned char* bytes, std::size_t n);
  // The source has ended.
  void End();
  const FileNames& Names() const { return names_; }

 private:
  enum class State : std::uint8_t { Code, InBlock, AfterBlock };

  // The line that line_ holds has ended.
  void EndHeldLine();
  // Takes bytes[at, n) into the line that line_ holds, up to its end; where
  // the next line begins, or n.
  std::size_t GoOnHeldLine(const unsigned char* bytes, std::size_t at, std::size_t n);
  // The whole lines of bytes[at, n), found a window at a time; the start of
  // the last line, which goes on past n.
  std::size_t ScanLines(const unsigned char* bytes, std::size_t at, std::size_t n);
  // The line bytes[start, end) of the n bytes; may_comment is false where it
  // cannot hold COMMENT.
  void EndLineAt(const unsigned char* bytes, std::size_t start, std::size_t end, std::size_t n, bool may_comment);
  // The n bytes of a line, with room after them that MayHoldComment reads;
  // delimiter_seen tells of a block's delimiter past them.
  void EndLine(const unsigned char* line, std::size_t n, bool delimiter_seen, bool may_comment);
  // The definitions of the n bytes of a line, outside any block.
  void TakeDefinitions(const unsigned char* text, std::size_t n);
  // Those of a line whose first token is text[start, end).
  void TakeDefinitionsFrom(const unsigned char* text, std::size_t n, std::size_t start, std::size_t end);

  const SpellingTable* spelling_;
  ScanLevel level_;
  FileNames names_;
  // The start of the line under way, with room that MayHoldComment reads.
  unsigned char line_[kDefinitionReach + kCommentGateReach] = {};
  std::size_t held_ = 0;
  bool cr_ = false;  // the last byte was a CR: an LF right after belongs to it
  State state_ = State::Code;
  unsigned char delimiter_ = 0;
  bool delimiter_seen_ = false;  // on the line under way, past what is held
};

}  // namespace recase
