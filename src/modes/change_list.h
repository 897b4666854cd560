// The lines of --check: one for every word that a conversion respells.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "modes/text_convert.h"

namespace recase {

// Makes the lines of --check in a buffer kept from one piece of a file to
// the next.
class ChangeLines {
 public:
  // "FILE:LINE:COLUMN: OLD -> NEW" and a LF for each change; valid until the
  // next call.
  std::string_view Of(std::string_view file, std::span<const TextChange> changes);

 private:
  std::vector<char> buffer_;  // grown, never cut: each growth clears what it adds
};

}  // namespace recase
