// The lines of --check: one for every word that a conversion respells.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "modes/text_convert.h"

namespace recase {

// Appends "FILE:LINE:COLUMN: OLD -> NEW" and a LF for each change.
void AppendChangeLines(std::string& out, std::string_view file, std::span<const TextChange> changes);

}  // namespace recase
