// Reading the source in batches of 256 lines.
#pragma once

#include "common/short_string.h"

namespace recase {

// The next line of the source (at most 255 characters); false at its end,
// leaving line as it was.
bool ReadNextLine(Line& line);

}  // namespace recase
