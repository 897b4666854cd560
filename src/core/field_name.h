// The one rule that keeps a token from the lookup by what stands before it:
// a '.' token right after one of these bytes is a field name, as in
// [bp].data, (x).Size or rec.Len, never a dot directive.
#pragma once

#include "base/short_string.h"

namespace recase {

constexpr bool EndsOperand(unsigned char c) { return c == ']' || c == ')' || IsTokenChar(c); }

}  // namespace recase
