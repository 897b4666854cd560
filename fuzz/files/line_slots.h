// The DOS run's old entry points, as conversion_fuzz.cpp still calls them,
// until it takes DosFiles and SourceSearch itself; no other file includes
// this. Its lines go one at a time through the reader and the writer, the
// line-at-a-time way that the run's conversion is held against.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "dos/param_block.h"
#include "platform/run_failure.h"
#include "dos/dos_files.h"
#include "dos/source_search.h"
#include "dos/convert_file.h"
#include "core/line_pass.h"
#include "dos/progress.h"
#include "platform/console.h"
#include "platform/dir_search.h"
#include "platform/dos_file_access.h"

namespace recase {

namespace fuzz_adapter {
// Taken by TakeLineSlots, before the memory of the inputs.
inline DosFiles& Files() {
  static DosFiles files;
  return files;
}

// The names of the directories, read once for each source.
inline HostNames& Names() {
  static HostNames names;
  return names;
}

// The screen of the conversions: made on the descriptor given.
inline std::unique_ptr<Console>& Screen() {
  static std::unique_ptr<Console> screen;
  return screen;
}

// A failure would end the run: a finding, kept by the abort.
inline bool Check(bool done, const RunFailure& failure) {
  if (done) return true;
  std::fprintf(stderr, "recase fuzz: the input failed the run with status %d at %08X: %s\n", failure.Status,
               static_cast<unsigned>(failure.Where), failure.Text.c_str());
  std::abort();
}
}  // namespace fuzz_adapter

// The screen is fd, width columns wide, from now on; its buffer is made once.
inline void ConsoleUseDescriptor(int fd, unsigned width) {
  std::unique_ptr<Console>& screen = fuzz_adapter::Screen();
  if (screen == nullptr) {
    screen = std::make_unique<Console>(fd, width);
    UseAsRunConsole(*screen);
  } else {
    screen->UseDescriptor(fd, width);
  }
}

// The first match of pattern. The search stays, so that the blocks it took
// stay reachable.
inline int SearchFirst(std::string_view pattern, DosName& name) {
  static DirSearch search;
  return search.First(fuzz_adapter::Names(), pattern, name);
}

// The output name of the source opened last.
inline PathString OutputName;

inline void TakeLineSlots() { fuzz_adapter::Files(); }

// Each OpenNextSource starts a search of its own.
inline void ClearSearch() {}

inline bool OpenNextSource(ParamBlockRecord& params) {
  SourceSearch search(params, fuzz_adapter::Names());
  FoundSource found;
  if (!search.Next(found)) return false;
  OutputName = found.OutputName;
  RunFailure failure;
  const DosFiles::OpenResult opened = fuzz_adapter::Files().Open(fuzz_adapter::Names(), found.Path.View(),
                                                                       found.OutputName.View(), RunConsole(), failure);
  fuzz_adapter::Check(opened != DosFiles::OpenResult::Failed, failure);
  return opened == DosFiles::OpenResult::Opened;
}

inline void ConvertFile(LinePass& pass, std::string_view source_path, std::string_view output_name) {
  RunFailure failure;
  ProgressRow progress(RunConsole());
  fuzz_adapter::Check(ConvertFile(pass, fuzz_adapter::Files(), progress, source_path, output_name, failure), failure);
}

inline bool ReadNextLine(Line& line, LineOverflow& rest) {
  RunFailure failure;
  const ReadResult read = fuzz_adapter::Files().Reader().ReadLine(line, rest, failure);
  fuzz_adapter::Check(read != ReadResult::Failed, failure);
  return read == ReadResult::GotLine;
}
inline void PutLine(std::string_view line, const LineOverflow& rest) {
  RunFailure failure;
  fuzz_adapter::Check(fuzz_adapter::Files().Writer().PutLine(line, rest, failure), failure);
}
inline void FinishOutput() {
  RunFailure failure;
  fuzz_adapter::Check(fuzz_adapter::Files().Finish(failure), failure);
}

}  // namespace recase
