#include "format/line_state.h"

namespace recase {

Line CurrentLine;
Line UpperLine;
Line CodeOut;
Line Tail;
TokenString Token;
std::uint16_t Column = 0;
std::uint16_t LineNumber = 0;
std::uint16_t ProgressColumn = 0;

}  // namespace recase
