// The spelling of every token that the word list can respell, under each
// case rule, in one small table probed with the token's own bytes. Built
// from the lookup once the list is loaded, so the two always agree; the
// conversion asks it for every token.
#pragma once

#include <cstddef>

#include "common/case_rule.h"
#include "common/constants.h"

namespace recase {

// The longest token the list can respell; longer ones pass as they stand.
inline constexpr std::size_t kLongestListedToken = kKeyCapacity - 1;

// The bytes from a token on that RespellToken reads, and writes at to: the
// caller's buffers must hold them past the token.
inline constexpr std::size_t kRespellReach = 24;

// Fills the table from the list just loaded; takes its memory at start-up.
void BuildSpellingTable();

// Writes the list's spelling under rule of the token of length bytes (1 to
// kLongestListedToken token characters) at token to to, followed by the
// bytes after the token as they stand; true when the list holds it. When it
// does not, the token is written as it stands.
bool RespellToken(const unsigned char* token, unsigned char* to, std::size_t length, CaseRule rule);

}  // namespace recase
