// A source converted by the modes' line rules a block at a time, in fixed
// memory, into the bytes that converting it whole gives (text_convert.h):
// the lines that a block holds go through together, and a longer line goes
// through in pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"
#include "core/line_pass.h"
#include "core/line_run.h"
#include "modes/change_list.h"
#include "modes/text_convert.h"
#include "platform/worker_thread.h"

namespace recase {

// The bytes a stream holds at a time, and the fewest it may be given.
inline constexpr std::size_t kStreamBlock = std::size_t{1} << 19;
inline constexpr std::size_t kSmallestStreamBlock = 64;
// A piece of whole lines at least this long is converted in parts at once,
// where the stream has workers that run beside it, each part at least half
// this long: long enough to be worth the hand-off.
inline constexpr std::size_t kSplitPiece = std::size_t{1} << 16;
// The most parts a piece is cut into: one for the stream, the others for
// its workers.
inline constexpr std::size_t kMostStreamParts = 8;

// What one step of a stream gives; it lasts until the next step.
struct StreamPiece {
  std::string_view Old;      // the source's bytes
  std::string_view New;      // converted, as long as Old
  std::uint64_t Offset = 0;  // of Old's first byte in the source
  std::size_t Line = 0;      // the number of the line that Old begins in, from 1
  std::span<const TextChange> Changes;         // listed when the stream was asked to
  std::span<const std::size_t> CommentErrors;  // lines of a COMMENT without a delimiter
  // The --check lines of Changes, where the worker made them.
  std::optional<std::string_view> Listed;

  // New is not Old: compared when asked, as only some modes ask.
  bool Changed() const { return Old != New; }
};

class TextStream {
 public:
  // A source through pass from its first line; the block is at least
  // kSmallestStreamBlock. A line longer than the block that may open a
  // COMMENT block is looked through to its end before it is converted: read
  // again where the source can seek, else held whole. With workers that run
  // beside, pieces of split bytes or more are converted in parts at once,
  // up to one more than the workers and as many as the threads that run at
  // once; given listed_as, each worker also makes the --check lines of the
  // changes of its part under that name.
  TextStream(LinePass& pass, ByteSource& source, bool list_changes, std::size_t block = kStreamBlock,
             std::span<WorkerThread> workers = {}, std::size_t split = kSplitPiece, std::string_view listed_as = {});
  ~TextStream();
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;

  // Reads until n bytes (at most the block) are held or the source has
  // ended; Held() is what is held and not yet given.
  bool Prime(std::size_t n, std::string& error);
  std::string_view Held() const;
  // Where the source's next read begins, for one that is read elsewhere meanwhile.
  std::uint64_t SourceOffset() const { return read_to_; }

  // The next piece: false at the end, or with error set when the source failed.
  bool Next(StreamPiece& piece, std::string& error);

 private:
  // How the line under way, too long to be held whole, is converted.
  enum class LongKind : std::uint8_t { InBlock, Code, OpensBlock };
  struct LongLine {
    bool Active = false;
    LongKind Kind = LongKind::Code;
    std::uint64_t Done = 0;       // its bytes already given
    std::size_t Number = 0;
    bool CommentError = false;
    // A COMMENT that opens a block: where its keyword stands, as the source spells it.
    std::uint64_t Keyword = 0;
    unsigned char Spelled[8] = {};
    unsigned char Delimiter = 0;
    bool DelimiterSeen = false;  // in a block line: it closes the block
    // Of its code part: whether respelling goes on, whether a token came
    // before, and whether the piece begins inside a run of token
    // characters that nothing of is respelled.
    bool Respelling = true;
    bool TokenSeen = false;
    bool InRun = false;
  };

  // Reads on until a whole line is held, the block is full or the source ends.
  bool Fill(std::string& error);
  bool ReadMore(std::string& error);
  // Where the last whole line held ends, or begin_ for none.
  std::size_t LinesEnd() const;
  void ConvertLines(std::size_t end, StreamPiece& piece);
  // Where the n bytes of whole lines at in are cut into parts: the ends of
  // all but the last, into cuts; gives how many.
  std::size_t SplitPoints(const unsigned char* in, std::size_t n, std::size_t (&cuts)[kMostStreamParts]);
  // A later part of a piece, the n bytes after the first split bytes at
  // piece, is converted by a worker as if no COMMENT block were open before
  // it, while the first part is converted and given. Each is given at a
  // later step, in turn, as its worker made it where no block was open,
  // else converted again then.
  void StartLaterPart(std::size_t i, const unsigned char* piece, std::size_t split, std::size_t n);
  static void ConvertPart(void* part);
  void GiveLaterPart(StreamPiece& piece);
  // False with error empty when the line must be held whole first.
  bool StartLongLine(std::string& error);
  void ConvertLongPiece(StreamPiece& piece);
  // The n bytes from begin_, converted at converted, as the next piece.
  void Give(StreamPiece& piece, std::size_t n, std::size_t line, const unsigned char* converted);

  LinePass& pass_;
  ByteSource& source_;
  bool list_;
  std::size_t block_;
  std::vector<unsigned char> in_;   // what was read, with the pass's room after it
  std::vector<unsigned char> out_;  // its conversion, likewise
  std::size_t begin_ = 0;           // in_[begin_, end_) is held
  std::size_t end_ = 0;
  std::uint64_t offset_ = 0;   // of in_[begin_] in the source
  std::uint64_t read_to_ = 0;  // where the source's next read begins
  bool ended_ = false;
  std::size_t line_ = 1;  // the number of the line at begin_
  LongLine long_;
  std::vector<TextChange> changes_;
  std::vector<RunChange> run_changes_;  // of the run of lines under way
  std::vector<std::size_t> errors_;
  std::span<WorkerThread> workers_;
  std::size_t split_;
  std::string_view listed_as_;
  // A later part of a piece, as a worker converts it: its lines are
  // numbered from 0, but where the worker lists them.
  struct LaterPart {
    WorkerThread* Worker = nullptr;
    std::optional<LinePass> Pass;
    // The start of the piece, whose lines before the part the worker
    // counts where it lists, and how far into it the part begins.
    const unsigned char* Earlier = nullptr;
    std::size_t EarlierBytes = 0;
    std::size_t Bytes = 0;
    bool List = false;
    // Where the --check lines are made: the name and line of the piece.
    std::string_view ListedAs;
    std::size_t FirstLine = 0;
    ChangeLines Listing;
    std::string_view Listed;
    bool Pending = false;  // given to the worker, not yet given as a piece
    std::vector<unsigned char> Out;
    std::vector<TextChange> Changes;
    std::vector<RunChange> RunChanges;
    std::vector<std::size_t> Errors;
    std::size_t Lines = 0;
  };
  LaterPart later_[kMostStreamParts - 1];
  std::size_t next_later_ = 0;  // the next of them to give
  std::size_t later_count_ = 0;  // of the piece cut last
};

}  // namespace recase
