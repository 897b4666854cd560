// Looking a token up in the word list under the case rule of the switch.
#pragma once

#include <string_view>

#include "common/case_rule.h"
#include "common/short_string.h"

namespace recase {

using TokenString = ShortString<kTokenCapacity>;
using KeyString = ShortString<kKeyCapacity>;

// Whether token names one of MASM's predefined symbols (@data, @CatStr ...).
// Case-sensitive assembly (OPTION CASEMAP:NONE, /Cp) knows such a symbol only
// as it is defined, so even the U switch writes it as the list spells it.
inline bool IsPredefinedSymbol(std::string_view token) { return !token.empty() && token[0] == '@'; }

// The spelling of token (at most kTokenCapacity characters) that the word
// list gives under rule (for a predefined symbol under U, as listed), or token itself when the list does not hold it. The
// spelling has token's length and lasts until the next lookup.
std::string_view LookupToken(std::string_view token, CaseRule rule);

}  // namespace recase
