// The later parts of a block of the source, converted by worker threads
// while the run converts the first part: each from its first line, as if no
// COMMENT block were open before it. The run takes a part as its worker
// made it where it reaches the part's start outside a block.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/line_pass.h"
#include "platform/worker_thread.h"

namespace recase {

// The most parts a block is cut into, and the fewest bytes worth a part.
inline constexpr std::size_t kMostBlockParts = 4;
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
    const unsigned char* Begin = nullptr;  // in the block
    const unsigned char* End = nullptr;    // where the next part, or the block, ends
    std::size_t Bytes = 0;                 // converted, from Begin
    const unsigned char* Out = nullptr;    // their conversion, as long
    std::span<const UsualLine> Usual;
    std::size_t LinesAfter = 0;               // the whole lines after the last usual line
    CommentState State = CommentState::Code;  // after them all
    unsigned char Delimiter = 0;
  };

  // The workers convert through copies of pass, made at the first cut; a
  // block is cut into at most most_parts, one for each thread that runs at
  // once. Where no thread runs beside the run's own, or none can be had, no
  // block is cut.
  explicit BlockParts(const LinePass& pass, std::size_t most_parts = kMostBlockParts)
      : pass_(pass), most_parts_(most_parts < kMostBlockParts ? most_parts : kMostBlockParts) {}
  // Waits for every worker.
  ~BlockParts();
  BlockParts(const BlockParts&) = delete;
  BlockParts& operator=(const BlockParts&) = delete;

  // Cuts the bytes from begin to end after CR LFs into parts, when they are
  // long enough and none is pending, and has the workers convert all but
  // the first. The bytes must not change until every part is taken or
  // dropped; the kTextBufferSlack bytes after end may be read.
  void Cut(const unsigned char* begin, const unsigned char* end);
  // Where the next part pending begins, or nullptr.
  const unsigned char* NextBegin() const { return next_ < cut_ ? workers_[next_]->Work.Begin : nullptr; }
  // The next part pending, once its worker is done; it lasts until the
  // next cut.
  const Part& Take();
  // Waits for every part pending, which is then given up.
  void Drop();
  // The parts that workers converted so far.
  std::size_t Taken() const { return taken_; }

 private:
  struct Worker {
    WorkerThread Thread;
    std::optional<LinePass> Pass;
    std::vector<unsigned char> Out;
    std::vector<UsualLine> Usual;
    Part Work;
    bool Pending = false;
  };
  static void ConvertPart(void* worker);
  bool Ready();

  const LinePass& pass_;
  std::size_t most_parts_;
  bool tried_ = false;
  std::size_t taken_ = 0;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::size_t cut_ = 0;   // parts of the block cut last that went to workers
  std::size_t next_ = 0;  // the next of them to take
};

}  // namespace recase
