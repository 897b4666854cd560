// The directory search: the ordinary files of one directory whose DOS names
// match a wildcard pattern, one per call. The directory is listed once, at the
// first call, and its matches come in ascending order of their names compared
// without regard to case, so that a run is repeatable.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/constants.h"
#include "base/short_string.h"
#include "platform/dos_file_access.h"
#include "platform/matching_files.h"

namespace recase {

using DosName = ShortString<kFoundNameCapacity>;

// What ends the directory part of a DOS path: '/' as well as '\', and the
// drive's ':'.
inline constexpr std::string_view kPathSeparators = "\\/:";

class DirSearch final : private MatchTaker {
 public:
  DirSearch() = default;
  DirSearch(const DirSearch&) = delete;
  DirSearch& operator=(const DirSearch&) = delete;

  // Starts a search for pattern (a DOS path whose name may hold '*' and '?'),
  // its directory found through names, and yields its first match, as the
  // host spells it, into name. 0 on success, else a non-zero error number
  // and name untouched.
  int First(HostNames& names, std::string_view pattern, DosName& name);

  // The next match of the search that First began; as First.
  int Next(DosName& name);

 private:
  // Adds a match of the listing to the search under way.
  void Take(std::string_view name) override;

  // The blocks outgrown are not given back; like all of the program's memory
  // they are held to the end of the run, and together they are smaller than
  // the block that replaced them.
  DosName* matches_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

}  // namespace recase
