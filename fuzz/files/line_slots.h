// The DOS run's old entry points, as conversion_fuzz.cpp still calls them,
// until it takes DosFiles and SourceSearch itself; no other file includes
// this. Its lines go one at a time through the reader and the writer, the
// line-at-a-time way that the run's conversion is held against.
#pragma once

#include <string_view>

#include "dos/param_block.h"
#include "platform/run_failure.h"
#include "dos/dos_files.h"
#include "dos/source_search.h"
#include "dos/convert_file.h"
#include "core/line_pass.h"

namespace recase {

namespace fuzz_adapter {
// Taken by TakeLineSlots, before the memory of the inputs.
inline DosFiles& Files() {
  static DosFiles files;
  return files;
}

// A failure ends the run, which the fuzz build reports as a finding.
inline bool Check(bool done, const RunFailure& failure) {
  if (!done) EndRunWith(failure);
  return done;
}
}  // namespace fuzz_adapter

// The output name of the source opened last.
inline PathString OutputName;

inline void TakeLineSlots() { fuzz_adapter::Files(); }

// Each OpenNextSource starts a search of its own.
inline void ClearSearch() {}

inline bool OpenNextSource(ParamBlockRecord& params) {
  SourceSearch search(params);
  FoundSource found;
  if (!search.Next(found)) return false;
  OutputName = found.OutputName;
  RunFailure failure;
  const DosFiles::OpenResult opened = fuzz_adapter::Files().Open(found.Path.View(), found.OutputName.View(), failure);
  fuzz_adapter::Check(opened != DosFiles::OpenResult::Failed, failure);
  return opened == DosFiles::OpenResult::Opened;
}

inline void ConvertFile(LinePass& pass, std::string_view source_path, std::string_view output_name) {
  RunFailure failure;
  fuzz_adapter::Check(ConvertFile(pass, fuzz_adapter::Files(), source_path, output_name, failure), failure);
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
