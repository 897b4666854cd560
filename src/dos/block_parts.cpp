#include "dos/block_parts.h"

#include <cstring>
#include <new>

#include "core/text_input.h"
#include "dos/whole_lines.h"

namespace recase {

BlockParts::~BlockParts() { Drop(); }

// The workers and their buffers are had once; without them the run goes on
// alone.
bool BlockParts::Ready() {
  if (tried_) return !workers_.empty();
  tried_ = true;
  const int threads = ThreadsAtOnce();
  const std::size_t parts = threads < 2                                       ? 1
                            : static_cast<std::size_t>(threads) < most_parts_ ? static_cast<std::size_t>(threads)
                                                                              : most_parts_;
  try {
    for (std::size_t i = 1; i < parts; ++i) {
      auto worker = std::make_unique<Worker>();
      if (!worker->Thread.RunsBeside()) break;
      worker->Pass.emplace(pass_);
      worker->Out.resize(kTextBufferSize + LinePass::kSlack);
      workers_.push_back(std::move(worker));
    }
  } catch (const std::bad_alloc&) {
  }
  return !workers_.empty();
}

namespace {
// Where the first line that begins after a CR LF from at on begins, before
// end; nullptr for none.
const unsigned char* LineAfter(const unsigned char* at, const unsigned char* end) {
  for (;;) {
    at = static_cast<const unsigned char*>(std::memchr(at, kCR, static_cast<std::size_t>(end - at)));
    if (at == nullptr || at + 2 >= end) return nullptr;
    if (at[1] == kLF) return at + 2;
    ++at;
  }
}
}  // namespace

void BlockParts::Cut(const unsigned char* begin, const unsigned char* end) {
  if (next_ < cut_) return;
  const auto n = static_cast<std::size_t>(end - begin);
  if (n < 2 * kSmallestBlockPart || !Ready()) return;
  std::size_t parts = workers_.size() + 1;
  if (n / parts < kSmallestBlockPart) parts = n / kSmallestBlockPart;
  // The run converts the first part itself meanwhile: handing it over too
  // would only have the run wait for it.
  const unsigned char* begins[kMostBlockParts];
  std::size_t cut = 0;
  for (std::size_t i = 1; i < parts; ++i) {
    const unsigned char* at = LineAfter(begin + n * i / parts, end);
    if (at == nullptr) break;
    if (cut == 0 || at > begins[cut - 1]) begins[cut++] = at;
  }
  if (cut == 0) return;
  cut_ = cut;
  next_ = 0;
  for (std::size_t i = 0; i < cut; ++i) {
    Worker& worker = *workers_[i];
    worker.Work = Part{};
    worker.Work.Begin = begins[i];
    worker.Work.End = i + 1 < cut ? begins[i + 1] : end;
    worker.Pass->Resume(CommentState::Code, 0);
    worker.Pending = true;
    worker.Thread.Start(&BlockParts::ConvertPart, &worker);
  }
}

// Converts the part's lines the quick way where they may go so, else the
// usual way, up to a line whose end is not told within the part: the last
// of the block's when it has no CR LF, or the first for which memory to
// note it cannot be had.
void BlockParts::ConvertPart(void* context) {
  Worker& worker = *static_cast<Worker*>(context);
  LinePass& pass = *worker.Pass;
  Part& part = worker.Work;
  const unsigned char* in = part.Begin;
  const auto n = static_cast<std::size_t>(part.End - part.Begin);
  unsigned char* out = worker.Out.data();
  worker.Usual.clear();
  std::size_t at = 0;
  std::size_t lines = 0;
  for (;;) {
    const LineRun run = ConvertWholeLines(pass, in + at, n - at, out + at);
    at += run.Bytes;
    lines += run.Lines;
    const void* cr = std::memchr(in + at, kCR, n - at);
    if (cr == nullptr) break;
    const auto end = static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - in);
    if (end + 1 == n) break;
    UsualLine usual;
    usual.At = at;
    usual.Length = end - at < kLineCapacity ? end - at : kLineCapacity;
    usual.Rest = end - at - usual.Length;
    usual.Next = end + (in[end + 1] == kLF ? 2 : 1);
    usual.LinesBefore = lines;
    try {
      worker.Usual.push_back(usual);
    } catch (const std::bad_alloc&) {
      break;
    }
    const ConvertedLine converted = pass.Convert({reinterpret_cast<const char*>(in + at), usual.Length});
    std::memcpy(out + at, converted.Text.data(), usual.Length);
    worker.Usual.back().CommentError = converted.CommentError;
    lines = 0;
    at = usual.Next;
  }
  part.Bytes = at;
  part.Out = out;
  part.Usual = worker.Usual;
  part.LinesAfter = lines;
  part.State = pass.State();
  part.Delimiter = pass.Delimiter();
}

const BlockParts::Part& BlockParts::Take() {
  Worker& worker = *workers_[next_++];
  worker.Pending = false;
  ++taken_;
  worker.Thread.Wait();
  return worker.Work;
}

void BlockParts::Drop() {
  for (; next_ < cut_; ++next_) {
    Worker& worker = *workers_[next_];
    if (!worker.Pending) continue;
    worker.Pending = false;
    try {
      worker.Thread.Wait();
    } catch (...) {
    }
  }
}

}  // namespace recase
