// Turning the file parameters into sources, one per call, each with the name
// of its output.
#pragma once

#include <string_view>

#include "base/constants.h"
#include "base/short_string.h"
#include "dos/dir_search.h"
#include "dos/param_block.h"

namespace recase {

using PathString = ShortString<kParamCapacity>;

// A DOS path cut into its directory (up to its last separator), its name and
// its extension (from the name's first '.'), each cut to the DOS sizes.
struct PathParts {
  ShortString<kDirPartCapacity> Dir;
  ShortString<kNamePartCapacity> Name;
  ShortString<kExtPartCapacity> Ext;
};
PathParts SplitPath(std::string_view path);

struct FoundSource {
  PathString Path;        // the parameter's directory and the name found
  PathString OutputName;  // NAME.FMT, in the current directory
};

class SourceSearch {
 public:
  // Takes the parameters of params one by one, looking the names up through
  // names; each source's path is stored back into its item.
  SourceSearch(ParamBlockRecord& params, HostNames& names) : params_(params), names_(names) {}

  // Whether a search is under way or a parameter is left.
  bool Pending() const { return !found_.empty() || params_.Current < params_.Count; }

  // The next source: the next match of the search under way, or the first of
  // the next parameter. False when the search or the parameter has no
  // further match, or no parameter is left.
  bool Next(FoundSource& source);

 private:
  ParamBlockRecord& params_;
  HostNames& names_;
  DirSearch search_;
  ShortString<kFoundNameCapacity> found_;  // the last match; empty: no search under way
  ShortString<kDirPartCapacity> dir_;      // the directory of the parameter searched
};

}  // namespace recase
