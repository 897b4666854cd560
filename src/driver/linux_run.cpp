#include "driver/linux_run.h"

#include <string>

#include "common/constants.h"
#include "common/linux_files.h"
#include "driver/mode_file.h"
#include "files/source_walk.h"
#include "format/line_pass.h"

namespace recase {
namespace {

struct RunState {
  const LongOptions& Options;
  LinePass Pass;
  bool Trouble = false;    // a file could not be read or written
  bool WouldChange = false;
};

void Report(RunState& run, const std::string& file, const std::string& reason) {
  ReportFileError(file, reason);
  run.Trouble = true;
}

// False once standard output is gone: nothing more can be said.
bool DoFile(RunState& run, InPlaceBatch& batch, const std::string& path) {
  const bool from_input = path == kStandardInputName;
  // The name that reports and diffs show.
  const std::string file = from_input && !run.Options.StdinName.empty() ? run.Options.StdinName : path;
  // Standard input has no place to be replaced: its new text goes to standard output.
  const LinuxMode mode = from_input && run.Options.Mode == LinuxMode::InPlace ? LinuxMode::Stdout : run.Options.Mode;
  const ModeFileOutcome outcome = ConvertModeFile(run.Pass, mode, path, file, from_input, batch);
  run.Trouble |= outcome.Trouble;
  run.WouldChange |= outcome.WouldChange;
  return !outcome.OutputGone;
}

}  // namespace

int RunLinuxMode(const LongOptions& options, const WordList& list) {
  RunState run{options, LinePass(list, options.Rule, kLineCapacity)};
  InPlaceBatch batch([&run](const std::string& file, const std::string& reason) { Report(run, file, reason); });
  std::vector<std::string> paths = options.Files;
  if (paths.empty()) paths.push_back(kStandardInputName);
  for (const WalkedSource& source : WalkSources(paths)) {
    if (!source.Error.empty()) {
      Report(run, source.Path, source.Error);
      continue;
    }
    if (!DoFile(run, batch, source.Path)) break;
  }
  batch.Commit();
  if (run.Trouble) return kStatusLinuxTrouble;
  return run.WouldChange ? kStatusWouldChange : kStatusOk;
}

}  // namespace recase
