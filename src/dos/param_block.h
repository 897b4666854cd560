// The stored file parameters: filled by the command line, taken one by one by
// the source search, which writes each source's path back into its item.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/constants.h"
#include "base/short_string.h"

namespace recase {

using ParamString = ShortString<kParamCapacity>;

struct ParamBlockRecord {
  std::uint8_t Count = 0;
  // Parameters taken so far; while a parameter's files are converted, its number.
  std::uint8_t Current = 0;
  ParamString* Items[kMaxParams + 1] = {};  // entries 1 to Count

  // The current item: while a source is converted, the path it was found by.
  std::string_view CurrentItem() const { return Items[Current]->View(); }
};

}  // namespace recase
