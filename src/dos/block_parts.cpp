/*
 * Splits the reader's block at line starts, hands the parts to workers and gives them back in
 * order. Cut either adopts what was converted ahead or starts the workers on the block; Take waits
 * for one part at a time, and the last one taken frees the workers to read on. Each worker has two
 * slots, and set_ tells which of them belong to the reader's block, so work ahead never overwrites
 * parts still in use. Drop ends all of it early.
 */
#include "dos/block_parts.h"

#include <cstring>
#include <new>

#include "core/text_input.h"
#include "dos/whole_lines.h"
#include "platform/dos_file_access.h"

namespace recase {
namespace {

// Where the first line that begins after a CR LF from at on begins, before
// end; nullptr for none.
const unsigned char* LineAfter(const unsigned char* at, const unsigned char* end) {
  // A lone CR is stepped over: in "a\rb\r\nc" the CR at 1 is passed and the one at 3 gives 5. A CR
  // LF that ends the bytes begins no line, and the same test keeps at[1] within them.
  for (;;) {
    at = static_cast<const unsigned char*>(std::memchr(at, kCR, static_cast<std::size_t>(end - at)));
    if (at == nullptr || at + 2 >= end) return nullptr;
    if (at[1] == kLF) return at + 2;
    ++at;
  }
}

// Differs from the offset of any real block, so Cut takes the next block as new, even one at
// offset 0.
constexpr std::uint64_t kNoBlock = ~std::uint64_t{0};

}  // namespace

BlockParts::BlockParts(const LinePass& pass, std::size_t most_parts)
    : pass_(pass), most_parts_(most_parts < kMostBlockParts ? most_parts : kMostBlockParts) {
  block_offset_ = kNoBlock;
}

// Members are destroyed in reverse order, ahead_ before workers_, so the workers must be done with
// its bytes first.
BlockParts::~BlockParts() { Drop(); }

// The workers and their buffers are had once; without them the run goes on
// alone.
bool BlockParts::Ready() {
  if (tried_) return !workers_.empty();
  tried_ = true;
  const auto threads = static_cast<std::size_t>(ThreadsAtOnce());
  const std::size_t parts = threads < most_parts_ ? threads : most_parts_;
  try {
    // Counts from 1 because the run's own thread is one of the parts: 4 threads make 3 workers.
    for (std::size_t i = 1; i < parts; ++i) {
      auto worker = std::make_unique<Worker>();
      if (!worker->Thread.RunsBeside()) break;
      worker->Pass.emplace(pass_);
      for (Slot& slot : worker->Slots) slot.Out.resize(kTextBufferSize + LinePass::kSlack);
      workers_.push_back(std::move(worker));
    }
    if (!workers_.empty()) ahead_.Bytes.resize(kTextBufferSize + kTextBufferSlack);
  } catch (const std::bad_alloc&) {
    // Also reached when only the buffer ahead cannot be had, so a worker in the list means that
    // buffer is there too.
    workers_.clear();
  }
  ahead_.Parts = this;
  return !workers_.empty();
}

std::size_t BlockParts::CutPoints(const unsigned char* begin, const unsigned char* end, std::size_t skipped,
                                  const unsigned char* (&begins)[kMostBlockParts]) const {
  const auto n = static_cast<std::size_t>(end - begin);
  std::size_t parts = workers_.size() + skipped;
  // With 40000 bytes, 7 workers and 1 skipped, 8 parts would have 5000 bytes each, so 4 are made,
  // aimed at 10000, 20000 and 30000. With none skipped the first aim is begin itself, and the
  // first part starts after the first CR LF, as a block may begin within a line.
  if (n / parts < kSmallestBlockPart) parts = n / kSmallestBlockPart;
  std::size_t count = 0;
  for (std::size_t i = skipped; i < parts; ++i) {
    const unsigned char* at = LineAfter(begin + n * i / parts, end);
    if (at == nullptr) break;
    // One long line can cover several aims, which then find the same line start; it is kept once,
    // so no part is empty.
    if (count == 0 || at > begins[count - 1]) begins[count++] = at;
  }
  return count;
}

// The worker must be idle, since its job reads what is set here.
BlockParts::Worker& BlockParts::GivePart(std::size_t i, std::size_t set, const unsigned char* begin,
                                         const unsigned char* end) {
  Worker& worker = *workers_[i];
  worker.Converting = &worker.Slots[set];
  worker.Converting->Work = Part{};
  worker.Converting->Work.Begin = begin;
  worker.Converting->Work.End = end;
  // The pass still holds the state in which the worker's last part ended.
  worker.Pass->Resume(CommentState::Code, 0);
  return worker;
}

void BlockParts::StartPart(std::size_t i, std::size_t set, const unsigned char* begin, const unsigned char* end) {
  Worker& worker = GivePart(i, set, begin, end);
  worker.Thread.Start(&BlockParts::ConvertPart, &worker);
}

void BlockParts::Cut(const LineReader& reader) {
  if (next_ < count_ || !Ready()) return;
  const ReadBlock block = reader.LastBlock();
  if (ahead_.Pending) {
    // Read ahead of a block still to come: the workers are not free.
    if (ahead_.Fd == block.Fd && ahead_.Offset > block.Offset) return;
    // Even when it returns false it has waited for the workers, so they are free for the cut
    // below.
    if (TakeAhead(block, reader.Unread().Begin)) return;
  }
  // Each block is cut once, when the run first comes to it; its last parts
  // taken, the workers read ahead.
  if (block.Offset == block_offset_) return;
  block_offset_ = block.Offset;
  const SourceBlock unread = reader.Unread();
  const unsigned char* begins[kMostBlockParts];
  const std::size_t count = CutPoints(unread.Begin, unread.End, 1, begins);
  next_ = 0;
  count_ = count;
  for (std::size_t i = 0; i < count; ++i) {
    parts_[i] = Part{};
    parts_[i].Begin = begins[i];
    parts_[i].End = i + 1 < count ? begins[i + 1] : unread.End;
    StartPart(i, set_, parts_[i].Begin, parts_[i].End);
    pending_[i] = true;
  }
  ahead_block_ = block;
  // With no part to take, Take would never start the read ahead.
  if (count == 0) StartAhead(block);
}

// Converts the part's lines the quick way where they may go so, else the
// usual way, up to a line whose end is not told within the part: the last
// of the block's when it has no CR LF, or the first for which memory to
// note it cannot be had.
void BlockParts::ConvertPart(void* context) {
  Worker& worker = *static_cast<Worker*>(context);
  LinePass& pass = *worker.Pass;
  Slot& slot = *worker.Converting;
  Part& part = slot.Work;
  const unsigned char* in = part.Begin;
  const auto n = static_cast<std::size_t>(part.End - part.Begin);
  unsigned char* out = slot.Out.data();
  slot.Usual.clear();
  std::size_t at = 0;
  std::size_t lines = 0;
  for (;;) {
    const LineRun run = ConvertWholeLines(pass, in + at, n - at, out + at);
    at += run.Bytes;
    lines += run.Lines;
    const void* cr = std::memchr(in + at, kCR, n - at);
    if (cr == nullptr) break;
    const auto end = static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - in);
    // Whether an LF follows this CR cannot be seen within the part, so the line is left to the
    // run.
    if (end + 1 == n) break;
    UsualLine usual;
    usual.At = at;
    // A line of 300 characters with CR LF at offset 0 gets Length 255, Rest 45 and Next 302.
    usual.Length = end - at < kLineCapacity ? end - at : kLineCapacity;
    usual.Rest = end - at - usual.Length;
    usual.Next = end + (in[end + 1] == kLF ? 2 : 1);
    usual.LinesBefore = lines;
    try {
      // Noted before it is converted: if memory fails, the pass has not yet gone through the line,
      // and its state still fits the bytes before at.
      slot.Usual.push_back(usual);
    } catch (const std::bad_alloc&) {
      break;
    }
    const ConvertedLine converted = pass.Convert({reinterpret_cast<const char*>(in + at), usual.Length});
    std::memcpy(out + at, converted.Text.data(), usual.Length);
    slot.Usual.back().CommentError = converted.CommentError;
    lines = 0;
    at = usual.Next;
  }
  part.Bytes = at;
  part.Out = out;
  // A view into the slot, good until the slot's next conversion clears the vector.
  part.Usual = slot.Usual;
  part.LinesAfter = lines;
  part.State = pass.State();
  part.Delimiter = pass.Delimiter();
}

void BlockParts::StartAhead(const ReadBlock& block) {
  if (!block.Full || block.Fd < 0 || ahead_.Pending) return;
  ahead_.Fd = block.Fd;
  ahead_.Offset = block.Offset + block.Size;
  ahead_.Set = 1 - set_;
  // Stays 0 if the read gives nothing or the job ends early, and TakeAhead then refuses the block.
  ahead_.Count = 0;
  ahead_.Pending = true;
  workers_[0]->Thread.Start(&BlockParts::ConvertAhead, &ahead_);
}

// On the first worker: reads the block as the reader will, cut at a Ctrl-Z,
// and converts it in parts, the first of them itself.
void BlockParts::ConvertAhead(void* context) {
  Ahead& ahead = *static_cast<Ahead*>(context);
  BlockParts& parts = *ahead.Parts;
  unsigned char* bytes = ahead.Bytes.data();
  const long got = ReadBytesAside(ahead.Fd, bytes, kTextBufferSize, ahead.Offset);
  if (got <= 0) return;
  ahead.Size = InputBytes(bytes, static_cast<std::size_t>(got));
  const unsigned char* end = bytes + ahead.Size;
  const unsigned char* begins[kMostBlockParts];
  const std::size_t count = parts.CutPoints(bytes, end, 0, begins);
  for (std::size_t i = 1; i < count; ++i)
    parts.StartPart(i, ahead.Set, begins[i], i + 1 < count ? begins[i + 1] : end);
  if (count != 0) ConvertPart(&parts.GivePart(0, ahead.Set, begins[0], count > 1 ? begins[1] : end));
  // Waiting here for the others lets the run wait for the first worker alone.
  for (std::size_t i = 1; i < count; ++i) parts.workers_[i]->Thread.Wait();
  ahead.Count = count;
}

bool BlockParts::TakeAhead(const ReadBlock& block, const unsigned char* unread) {
  // Cleared before the wait, which may throw, so that Drop does not wait a second time.
  ahead_.Pending = false;
  workers_[0]->Thread.Wait();
  // The first worker's slot holds a part of this block only if Count is not 0, so that is tested
  // first. If that part begins 40 bytes in, a run that has read 40 bytes can still take it, one at
  // 41 cannot.
  if (ahead_.Count == 0 || ahead_.Fd != block.Fd || ahead_.Offset != block.Offset || ahead_.Size != block.Size ||
      std::memcmp(ahead_.Bytes.data(), block.Bytes, block.Size) != 0 ||
      unread > block.Bytes + (workers_[0]->Slots[ahead_.Set].Work.Begin - ahead_.Bytes.data()))
    return false;
  set_ = ahead_.Set;
  block_offset_ = block.Offset;
  next_ = 0;
  count_ = ahead_.Count;
  for (std::size_t i = 0; i < count_; ++i) {
    Part& part = parts_[i];
    // Copied and moved over to the reader's bytes before StartAhead below, whose job reads the
    // next block over ahead_.Bytes.
    part = workers_[i]->Slots[set_].Work;
    // The same bytes, where the reader holds them.
    part.Begin = block.Bytes + (part.Begin - ahead_.Bytes.data());
    part.End = block.Bytes + (part.End - ahead_.Bytes.data());
    pending_[i] = false;
  }
  taken_ahead_ += count_;
  // Take passes this to StartAhead after the last part; an older block left here could be read on
  // from again.
  ahead_block_ = block;
  StartAhead(block);
  return true;
}

// A part must be pending, that is, NextBegin must not be null; this is not checked here.
const BlockParts::Part& BlockParts::Take() {
  const std::size_t i = next_++;
  if (pending_[i]) {
    pending_[i] = false;
    workers_[i]->Thread.Wait();
    parts_[i] = workers_[i]->Slots[set_].Work;
  }
  ++taken_;
  // Every worker has been waited for by now, and the part returned stays whole, as the work ahead
  // goes into the other slots.
  if (next_ == count_) StartAhead(ahead_block_);
  return parts_[i];
}

void BlockParts::Drop() {
  for (; next_ < count_; ++next_) {
    if (!pending_[next_]) continue;
    pending_[next_] = false;
    // The destructor comes through here and must not throw; the results are given up anyway.
    try {
      workers_[next_]->Thread.Wait();
    } catch (...) {
    }
  }
  if (ahead_.Pending) {
    ahead_.Pending = false;
    try {
      workers_[0]->Thread.Wait();
    } catch (...) {
    }
  }
  // Cut compares offsets alone, so a block at the same offset can be cut again after this.
  block_offset_ = kNoBlock;
}

}  // namespace recase
