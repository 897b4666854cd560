// The command line: the stored parameters, the switch and the usage text.
#pragma once

#include <cstdint>

#include "common/constants.h"
#include "common/short_string.h"

namespace recase {

using ParamString = ShortString<kParamCapacity>;

struct ParamBlockRecord {
  std::uint8_t Count = 0;
  // Parameters taken so far; while a parameter's files are converted, its number.
  std::uint8_t Current = 0;
  ParamString* Items[kMaxParams + 1] = {};  // entries 1 to Count
};

extern ParamBlockRecord ParamBlock;
extern bool UpperAll;  // the U switch
extern bool LowerAll;  // the L switch

// Returns only when the run is to go on.
void ParseCommandLine();

[[noreturn]] void ShowUsage();

}  // namespace recase
