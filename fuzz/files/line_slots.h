// The DOS run's old entry points, as conversion_fuzz.cpp still calls them,
// until it takes DosFiles and SourceSearch itself; no other file includes
// this. Its lines go one at a time through the reader and the writer, the
// line-at-a-time way that the run's conversion is held against.
#pragma once

#include <string_view>

#include "common/param_block.h"
#include "files/dos_files.h"
#include "files/source_search.h"
#include "format/convert_file.h"
#include "format/line_pass.h"

namespace recase {

namespace fuzz_adapter {
// Taken by TakeLineSlots, before the memory of the inputs.
inline DosFiles& Files() {
  static DosFiles files;
  return files;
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
  return fuzz_adapter::Files().Open(found.Path.View(), found.OutputName.View());
}

inline void ConvertFile(LinePass& pass, std::string_view source_path, std::string_view output_name) {
  ConvertFile(pass, fuzz_adapter::Files(), source_path, output_name);
}

inline bool ReadNextLine(Line& line, LineOverflow& rest) { return fuzz_adapter::Files().Reader().ReadLine(line, rest); }
inline void PutLine(std::string_view line, const LineOverflow& rest) { fuzz_adapter::Files().Writer().PutLine(line, rest); }
inline void FinishOutput() { fuzz_adapter::Files().Finish(); }

}  // namespace recase
