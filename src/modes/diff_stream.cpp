#include "modes/diff_stream.h"

#include <utility>

#include "modes/unified_diff.h"

namespace recase {
namespace {

constexpr std::size_t kContext = kDiffContext;
// A hunk runs on while the next change comes within twice the context.
constexpr std::size_t kJoiningGap = 2 * kContext + 1;

}  // namespace

DiffStream::DiffStream(std::function<std::string()> headers, std::function<bool(std::string_view)> sink)
    : headers_(std::move(headers)), sink_(std::move(sink)) {}

bool DiffStream::Add(std::string_view old_bytes, std::string_view new_bytes) {
  while (!old_bytes.empty()) {
    const std::size_t lf = old_bytes.find('\n');
    const std::size_t n = lf == std::string_view::npos ? old_bytes.size() : lf + 1;
    const std::string_view old_part = old_bytes.substr(0, n);
    const std::string_view new_part = new_bytes.substr(0, n);
    if (!line_.Changed && old_part != new_part) {
      line_.Changed = true;
      line_.New = line_.Old;
    }
    line_.Old += old_part;
    if (line_.Changed) line_.New += new_part;
    old_bytes.remove_prefix(n);
    new_bytes.remove_prefix(n);
    if (lf != std::string_view::npos && !EndLine()) return false;
  }
  return true;
}

bool DiffStream::Finish() {
  if (!line_.Old.empty() && !EndLine()) return false;
  if (hunk_.empty()) return true;
  const std::size_t end = last_ + 1 + kContext;
  return WriteHunk(end < hunk_.size() ? end : hunk_.size());
}

bool DiffStream::EndLine() {
  ++lines_;
  Line line = std::move(line_);
  line_ = Line{};
  changed_ |= line.Changed;
  if (hunk_.empty()) {
    if (!line.Changed) {
      before_.push_back(std::move(line));
      if (before_.size() > kContext) before_.pop_front();
      return true;
    }
    first_ = lines_ - before_.size();
    for (Line& context : before_) hunk_.push_back(std::move(context));
    before_.clear();
    hunk_.push_back(std::move(line));
    last_ = hunk_.size() - 1;
    return true;
  }
  hunk_.push_back(std::move(line));
  if (hunk_.back().Changed) {
    last_ = hunk_.size() - 1;
    return true;
  }
  if (hunk_.size() - 1 - last_ < kJoiningGap) return true;
  // No change within reach: the hunk ends, and the last lines may be the
  // context of the next one.
  if (!WriteHunk(last_ + 1 + kContext)) return false;
  for (std::size_t i = hunk_.size() - kContext; i < hunk_.size(); ++i) before_.push_back(std::move(hunk_[i]));
  hunk_.clear();
  return true;
}

bool DiffStream::WriteHunk(std::size_t count) {
  text_.clear();
  if (!written_) {
    text_ = headers_();
    written_ = true;
  }
  const std::string range = DiffRange(first_, count);
  text_ += "@@ -" + range + " +" + range + " @@\n";
  for (std::size_t i = 0; i < count;) {
    if (!hunk_[i].Changed) {
      AppendDiffLine(text_, ' ', hunk_[i++].Old);
      continue;
    }
    std::size_t run_end = i;
    while (run_end < count && hunk_[run_end].Changed) ++run_end;
    for (std::size_t j = i; j < run_end; ++j) AppendDiffLine(text_, '-', hunk_[j].Old);
    for (std::size_t j = i; j < run_end; ++j) AppendDiffLine(text_, '+', hunk_[j].New);
    i = run_end;
  }
  return sink_(text_);
}

}  // namespace recase
