#include "driver/linux_run.h"

#include <string>

#include "common/constants.h"
#include "common/linux_files.h"
#include "driver/run_lists.h"
#include "files/binary_file.h"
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
  LinePass* Pass = nullptr;  // the current source's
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
bool DoFile(RunState& run, const std::string& path) {
  std::string text;
  std::string error;
  const bool from_input = path == kStandardInputName;
  // The name that reports and diffs show.
  const std::string file = from_input && !run.Options.StdinName.empty() ? run.Options.StdinName : path;
  if (!(from_input ? ReadStandardInput(text, error) : ReadWholeFile(path, text, error))) {
    Report(run, file, error);
    return true;
  }
  if (IsBinaryFile(text)) {
    Report(run, file, kBinaryFileLeft);
    return true;
  }
  // Standard input has no place to be replaced: its new text goes to standard output.
  const LinuxMode mode = from_input && run.Options.Mode == LinuxMode::InPlace ? LinuxMode::Stdout : run.Options.Mode;
  ConvertText(*run.Pass, text, mode == LinuxMode::Check, run.Converted);
  ReportCommentErrors(file, run.Converted);
  const std::string& converted = run.Converted.Text;
  switch (mode) {
    case LinuxMode::Stdout:
      return Emit(run, converted);
    case LinuxMode::InPlace:
      if (ReplaceInPlace(path, text, converted, error) == InPlaceResult::Failed) Report(run, file, error);
      return true;
    case LinuxMode::Check: {
      std::string lines;
      AppendChangeLines(lines, file, run.Converted.Changes);
      run.WouldChange |= converted != text;
      return Emit(run, lines);
    }
    case LinuxMode::Diff: {
      if (converted == text) return true;
      run.WouldChange = true;
      // The new text is made now, as diff -u would show a file just written.
      PathFacts facts;
      std::string ignored;
      const FileTime old_time = from_input                          ? StandardInputModified()
                                : StatPath(path, facts, ignored) ? facts.Modified
                                                                  : CurrentTime();
      return Emit(run, UnifiedDiff(file + "\t" + TimeText(old_time), file + "\t" + TimeText(CurrentTime()), text,
                                   converted));
    }
    case LinuxMode::None:
    case LinuxMode::CheckList:
    case LinuxMode::WhichList:
      break;
  }
  return true;
}

}  // namespace

int RunLinuxMode(const LongOptions& options, const WordList* words) {
  RunState run{options, nullptr, {}};
  RunLists lists(options, words);
  std::vector<std::string> paths = options.Files;
  if (paths.empty()) paths.push_back(kStandardInputName);
  for (const WalkedSource& source : WalkSources(paths)) {
    if (!source.Error.empty()) {
      Report(run, source.Path, source.Error);
      continue;
    }
    std::string reason;
    run.Pass = lists.PassFor(source.Path, reason);
    if (!run.Pass) {
      Report(run, ShownName(options, source.Path), reason);
      continue;
    }
    if (!DoFile(run, source.Path)) break;
  }
  if (run.Trouble) return kStatusLinuxTrouble;
  return run.WouldChange ? kStatusWouldChange : kStatusOk;
}

}  // namespace recase
