#include "driver/linux_run.h"

#include <string>

#include "common/constants.h"
#include "common/linux_files.h"
#include "files/in_place.h"
#include "files/source_walk.h"
#include "format/change_list.h"
#include "format/line_pass.h"
#include "format/text_convert.h"
#include "format/unified_diff.h"

namespace recase {
namespace {

struct RunState {
  const LongOptions& Options;
  LinePass Pass;
  ConvertedText Converted;
  bool Trouble = false;    // a file could not be read or written
  bool WouldChange = false;
};

void Report(RunState& run, const std::string& file, const std::string& reason) {
  ReportFileError(file, reason);
  run.Trouble = true;
}

bool Emit(RunState& run, std::string_view bytes) {
  std::string error;
  if (WriteStandardOutput(bytes, error)) return true;
  Report(run, "standard output", error);
  return false;
}

void ReportCommentErrors(const std::string& file, const ConvertedText& converted) {
  for (std::size_t line : converted.CommentErrors)
    WriteStandardError(kLinuxErrorPrefix + file + ":" + std::to_string(line) + ": " + kCommentWithoutDelimiter +
                       "\n");
}

// False once standard output is gone: nothing more can be said.
bool DoFile(RunState& run, const std::string& file) {
  std::string text;
  std::string error;
  const bool from_input = run.Options.Mode == LinuxMode::Stdout && file == kStandardInputName;
  if (!(from_input ? ReadStandardInput(text, error) : ReadWholeFile(file, text, error))) {
    Report(run, file, error);
    return true;
  }
  const LinuxMode mode = run.Options.Mode;
  ConvertText(run.Pass, text, mode == LinuxMode::Check, run.Converted);
  ReportCommentErrors(file, run.Converted);
  const std::string& converted = run.Converted.Text;
  switch (mode) {
    case LinuxMode::Stdout:
      return Emit(run, converted);
    case LinuxMode::InPlace:
      if (ReplaceInPlace(file, text, converted, error) == InPlaceResult::Failed) Report(run, file, error);
      return true;
    case LinuxMode::Check: {
      std::string lines;
      AppendChangeLines(lines, file, run.Converted.Changes);
      run.WouldChange |= converted != text;
      return Emit(run, lines);
    }
    case LinuxMode::Diff:
      run.WouldChange |= converted != text;
      return Emit(run, UnifiedDiff(file, text, converted));
    case LinuxMode::None:
    case LinuxMode::CheckList:
      break;
  }
  return true;
}

}  // namespace

int RunLinuxMode(const LongOptions& options, const WordList& list) {
  RunState run{options, LinePass(list, options.Rule, kLineCapacity), {}};
  std::vector<std::string> paths = options.Files;
  if (paths.empty()) paths.push_back(kStandardInputName);
  for (const WalkedSource& source : WalkSources(paths)) {
    if (!source.Error.empty()) {
      Report(run, source.Path, source.Error);
      continue;
    }
    if (!DoFile(run, source.Path)) break;
  }
  if (run.Trouble) return kStatusLinuxTrouble;
  return run.WouldChange ? kStatusWouldChange : kStatusOk;
}

}  // namespace recase
