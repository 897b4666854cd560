// The variables of the line pass, shared by the line loop, the scan and the
// COMMENT step. They are set up once and reused for every line and file.
#pragma once

#include <cstdint>

#include "common/short_string.h"
#include "dictionary/word_lookup.h"

namespace recase {

extern Line CurrentLine;  // the line read last; after SplitTail its code part
extern Line UpperLine;    // UpperCopy of CurrentLine as it stood before SplitTail
extern Line CodeOut;      // the converted code part, built from the left
extern Line Tail;         // from the first ; ' or " to the end, passed unchanged
extern TokenString Token;
extern std::uint16_t Column;          // 1-based position in CurrentLine
extern std::uint16_t LineNumber;      // of the line in CurrentLine; wraps after 65535
extern std::uint16_t ProgressColumn;  // where "Processing line: " begins

}  // namespace recase
