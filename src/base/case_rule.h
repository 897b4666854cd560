// How a word found in the list is written: as the list spells it, all in
// capitals (the U switch), or in small letters where the list has no small
// letter in it (the L switch). Set once by the command line.
#pragma once

#include <cstdint>

namespace recase {

enum class CaseRule : std::uint8_t { AsListed, Upper, Lower };

}  // namespace recase
