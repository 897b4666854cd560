// The parts of the source's blocks, converted by worker threads: a block is
// cut after CR LFs into parts, each converted from its first line as if no
// COMMENT block were open before it. The run takes a part as its worker
// made it where it reaches the part's start outside a block, else converts
// it itself. While the run puts one block's lines out, the workers read the
// next block for themselves and convert it; the run takes their parts where
// its own read gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/line_pass.h"
#include "dos/line_reader.h"
#include "platform/worker_thread.h"

namespace recase {

// The most parts a block is cut into, and the fewest bytes worth a part.
inline constexpr std::size_t kMostBlockParts = 8;
inline constexpr std::size_t kSmallestBlockPart = std::size_t{1} << 13;

// A line of a part that went the usual way, not whole lines' quick way
// (whole_lines.h); the offsets are from the part's start.
struct UsualLine {
  std::size_t At = 0;
  std::size_t Length = 0;       // of its first 255 characters, converted at At in the part's Out
  std::size_t Rest = 0;         // its characters past the 255th, to be copied as they stand
  std::size_t Next = 0;         // where the next line begins
  std::size_t LinesBefore = 0;  // the whole lines since the usual line before, or the part's start
  bool CommentError = false;
};

class BlockParts {
 public:
  // A part as its worker converted it.
  struct Part {
    const unsigned char* Begin = nullptr;  // in the reader's block
    const unsigned char* End = nullptr;    // where the next part, or the block, ends
    std::size_t Bytes = 0;                 // converted, from Begin
    const unsigned char* Out = nullptr;    // their conversion, as long
    std::span<const UsualLine> Usual;
    std::size_t LinesAfter = 0;               // the whole lines after the last usual line
    CommentState State = CommentState::Code;  // after them all
    unsigned char Delimiter = 0;
  };

  // The workers convert through copies of pass, made when the first block
  // is cut; a block is cut into at most most_parts, one for each thread that
  // runs at once. Where no thread runs beside the run's own, or none can be
  // had, no block is cut.
  explicit BlockParts(const LinePass& pass, std::size_t most_parts = kMostBlockParts);
  // Waits for every worker.
  ~BlockParts();
  BlockParts(const BlockParts&) = delete;
  BlockParts& operator=(const BlockParts&) = delete;

  // When no part of the reader's block is pending: takes the parts that the
  // workers converted of it ahead, where they read the same bytes, else
  // cuts its unread bytes, long enough, into parts now and has the workers
  // convert all but the first. The block must not change until every part
  // is taken or dropped.
  void Cut(const LineReader& reader);
  // Where the next part pending begins, or nullptr.
  const unsigned char* NextBegin() const { return next_ < count_ ? parts_[next_].Begin : nullptr; }
  // The next part pending, once its worker is done; it lasts until the
  // next cut.
  const Part& Take();
  // Waits for every part pending and for the workers' look ahead; what they
  // made is given up.
  void Drop();
  // The parts that workers converted so far, and those of them converted ahead.
  std::size_t Taken() const { return taken_; }
  std::size_t TakenAhead() const { return taken_ahead_; }

 private:
  // What a worker converts a part into: two of each, for the block the run
  // takes parts of and the block ahead.
  struct Slot {
    std::vector<unsigned char> Out;
    std::vector<UsualLine> Usual;
    Part Work;
  };
  struct Worker {
    WorkerThread Thread;
    std::optional<LinePass> Pass;
    Slot Slots[2];
    Slot* Converting = nullptr;
  };
  // The next block, read and converted by the first worker with the others.
  struct Ahead {
    BlockParts* Parts = nullptr;
    int Fd = -1;
    std::uint64_t Offset = 0;
    std::vector<unsigned char> Bytes;  // with the reader's slack after them
    std::size_t Size = 0;
    std::size_t Set = 0;    // of the workers' slots
    std::size_t Count = 0;  // parts, one for each of the first workers
    bool Pending = false;   // given to the first worker, not yet waited for
  };

  bool Ready();
  // Cuts the bytes from begin to end into parts of which the first parts
  // skipped are not given to workers; gives the beginnings of those given.
  std::size_t CutPoints(const unsigned char* begin, const unsigned char* end, std::size_t skipped,
                        const unsigned char* (&begins)[kMostBlockParts]) const;
  // Readies worker i to convert the part from begin to end into its slot of
  // set; StartPart also gives it the part.
  Worker& GivePart(std::size_t i, std::size_t set, const unsigned char* begin, const unsigned char* end);
  void StartPart(std::size_t i, std::size_t set, const unsigned char* begin, const unsigned char* end);
  static void ConvertPart(void* worker);
  // Has the first worker read the block after the reader's last and
  // convert it with the others, when one may follow.
  void StartAhead(const ReadBlock& block);
  static void ConvertAhead(void* ahead);
  // The parts of the block ahead as those of the reader's block, when its
  // bytes are those read ahead and the run has not gone past the first
  // part's start (unread).
  bool TakeAhead(const ReadBlock& block, const unsigned char* unread);

  const LinePass& pass_;
  std::size_t most_parts_;
  bool tried_ = false;
  std::vector<std::unique_ptr<Worker>> workers_;
  Ahead ahead_;
  std::size_t set_ = 0;                 // the slots of the reader's block
  Part parts_[kMostBlockParts];         // of the reader's block
  bool pending_[kMostBlockParts] = {};  // given to a worker, not yet waited for
  std::size_t count_ = 0;
  std::size_t next_ = 0;        // the next of them to take
  std::uint64_t block_offset_;  // of the reader's block they were cut from
  ReadBlock ahead_block_;       // which the workers read on from
  std::size_t taken_ = 0;
  std::size_t taken_ahead_ = 0;
};

}  // namespace recase
