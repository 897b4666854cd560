// The directory search: the ordinary files of one directory whose DOS names
// match a wildcard pattern, one per call. The directory is listed once, at the
// first call, and its matches come in ascending order of their names compared
// without regard to case, so that a run is repeatable.
#pragma once

#include <string_view>

#include "common/constants.h"
#include "common/short_string.h"

namespace recase {

using DosName = ShortString<kFoundNameCapacity>;

// Starts a search for pattern (a DOS path whose name may hold '*' and '?') and
// yields its first match, as the host spells it, into name. 0 on success, else
// a non-zero error number and name untouched.
int SearchFirst(std::string_view pattern, DosName& name);

// The next match of the search that SearchFirst began; as SearchFirst.
int SearchNext(DosName& name);

// Whether name is one the search can see: 1 to 8 characters, optionally a '.'
// and 1 to 3 more, no second '.', no blank, control character, wildcard or
// path separator.
bool IsDosName(std::string_view name);

// Whether the DOS name matches the wildcard pattern, a name without directory.
// Letters match without regard to case; '*' fills the rest of the name or of
// the extension, '?' matches one character or the end of its part.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace recase
