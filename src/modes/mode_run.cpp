#include "modes/mode_run.h"

#include <string>

#include "base/constants.h"
#include "core/line_pass.h"
#include "modes/binary_file.h"
#include "modes/change_list.h"
#include "modes/in_place.h"
#include "modes/run_lists.h"
#include "modes/source_walk.h"
#include "modes/text_convert.h"
#include "modes/unified_diff.h"
#include "platform/native_files.h"

namespace recase {
namespace {

constexpr const char* kCommentWithoutDelimiter = "COMMENT without a delimiter";
constexpr const char* kBinaryFileLeft = "binary file (NUL bytes), left as it is";

struct RunState {
  const ModeRequest& Request;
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
    WriteStandardError(kErrorPrefix + file + ":" + std::to_string(line) + ": " + kCommentWithoutDelimiter +
                       "\n");
}

// False once standard output is gone: nothing more can be said.
bool ConvertOneFile(RunState& run, const std::string& path) {
  std::string text;
  std::string error;
  const bool from_input = path == kStandardInputName;
  // The name that reports and diffs show.
  const std::string file = ShownName(path, run.Request.StdinName);
  if (!(from_input ? ReadStandardInput(text, error) : ReadWholeFile(path, text, error))) {
    Report(run, file, error);
    return true;
  }
  if (IsBinaryFile(text)) {
    Report(run, file, kBinaryFileLeft);
    return true;
  }
  // Standard input has no place to be replaced: its new text goes to standard output.
  const Mode mode = from_input && run.Request.Kind == Mode::InPlace ? Mode::Stdout : run.Request.Kind;
  ConvertText(*run.Pass, text, mode == Mode::Check, run.Converted);
  ReportCommentErrors(file, run.Converted);
  const std::string& converted = run.Converted.Text;
  switch (mode) {
    case Mode::Stdout:
      return Emit(run, converted);
    case Mode::InPlace:
      if (ReplaceInPlace(path, text, converted, error) == InPlaceResult::Failed) Report(run, file, error);
      return true;
    case Mode::Check: {
      std::string lines;
      AppendChangeLines(lines, file, run.Converted.Changes);
      run.WouldChange |= converted != text;
      return Emit(run, lines);
    }
    case Mode::Diff: {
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
    case Mode::None:
    case Mode::CheckList:
    case Mode::WhichList:
      break;
  }
  return true;
}

}  // namespace

int RunMode(const ModeRequest& request, const WordList* words) {
  RunState run{request, nullptr, {}};
  RunLists lists(request, words);
  std::vector<std::string> paths = request.Files;
  if (paths.empty()) paths.push_back(kStandardInputName);
  for (const WalkedSource& source : WalkSources(paths)) {
    if (!source.Error.empty()) {
      Report(run, source.Path, source.Error);
      continue;
    }
    std::string reason;
    run.Pass = lists.PassFor(source.Path, reason);
    if (!run.Pass) {
      Report(run, ShownName(source.Path, request.StdinName), reason);
      continue;
    }
    if (!ConvertOneFile(run, source.Path)) break;
  }
  if (run.Trouble) return kStatusTrouble;
  return run.WouldChange ? kStatusWouldChange : kStatusOk;
}

}  // namespace recase
