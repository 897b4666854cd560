#include "modes/run_summary.h"

#include "base/error_message.h"

namespace recase {
namespace {

std::string Count(std::size_t n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

}  // namespace

std::string SummaryText(Mode mode, const RunTally& tally) {
  const std::string prefix = kErrorPrefix;
  std::string text;
  if (tally.Done != 0 || (tally.Binary == 0 && tally.Failed == 0)) {
    if (mode == Mode::InPlace) {
      text += prefix + Count(tally.Changed, "file", "files") + " re-cased, " +
              std::to_string(tally.Done - tally.Changed) + " left unchanged\n";
    } else {
      text += prefix + std::to_string(tally.Changed) + " of " + Count(tally.Done, "file", "files") + " would change";
      if (mode == Mode::Check && tally.Changed != 0) text += " (" + Count(tally.Words, "word", "words") + ")";
      text += "\n";
    }
  }
  if (tally.Binary != 0) text += prefix + Count(tally.Binary, "file", "files") + " left alone (binary)\n";
  if (tally.Failed != 0) text += prefix + Count(tally.Failed, "file", "files") + " failed (errors above)\n";
  return text;
}

}  // namespace recase
