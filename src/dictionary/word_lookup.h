// Looking a token up in the word list under the case rule of the switch.
#pragma once

#include "common/short_string.h"

namespace recase {

using TokenString = ShortString<kTokenCapacity>;
using KeyString = ShortString<kKeyCapacity>;

extern KeyString LookupKey;  // the last key, then the spelling found

// Appends to code_out the spelling of token that the word list gives under
// UpperAll and LowerAll, or the token itself when the list does not hold it.
void LookupToken(const TokenString& token, Line& code_out);

}  // namespace recase
