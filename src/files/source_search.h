// Turning the file parameters into source files, one per call, and naming
// their outputs.
#pragma once

#include "common/constants.h"
#include "common/param_block.h"
#include "common/short_string.h"

namespace recase {

struct SearchStateRecord {
  ShortString<kFoundNameCapacity> FoundName;  // empty: no search under way
};

extern SearchStateRecord SearchState;
extern ShortString<kDirPartCapacity> DirPart;
extern ShortString<kNamePartCapacity> NamePart;
extern ShortString<kExtPartCapacity> ExtPart;
extern ShortString<kParamCapacity> OutputName;

// Fills DirPart, NamePart and ExtPart from path.
void SplitPath(std::string_view path);

// Ends any search, so that the next OpenNextSource takes the next parameter.
void ClearSearch();

// Opens the next matching source and creates its output; false when no file
// is open after the call. Continues the search under way, or takes the next
// parameter of params; the source's path is stored back into its item.
bool OpenNextSource(ParamBlockRecord& params);

}  // namespace recase
