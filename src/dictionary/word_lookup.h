// Looking a token up in the word list under the case rule of the switch.
#pragma once

#include <string_view>

#include "common/case_rule.h"
#include "common/short_string.h"

namespace recase {

using TokenString = ShortString<kTokenCapacity>;
using KeyString = ShortString<kKeyCapacity>;

// The spelling of token (at most kTokenCapacity characters) that the word
// list gives under rule, or token itself when the list does not hold it. The
// spelling has token's length and lasts until the next lookup.
std::string_view LookupToken(std::string_view token, CaseRule rule);

}  // namespace recase
