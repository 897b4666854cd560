#include "format/progress.h"

#include <string_view>

#include "common/console.h"
#include "common/constants.h"
#include "driver/command_line.h"
#include "files/source_search.h"
#include "format/line_state.h"

namespace recase {

void ShowProgressHeader() {
  ConsoleWrite(kConverting);
  ConsoleWrite(ParamBlock.Items[ParamBlock.Current]->View());
  ConsoleWrite(kArrow);
  ConsoleWrite(OutputName.View());
  ConsoleWrite(kHeaderEnd);
  ConsoleFlush();
  ProgressColumn = static_cast<std::uint16_t>(ConsoleColumn());
  ConsoleWrite(kProcessingLine);
  ConsoleFlush();
}

void ShowLineNumber() {
  // The number right-aligned in blanks, then as many backspaces: one write.
  char field[2 * kLineNumberField];
  unsigned value = LineNumber;
  std::size_t i = kLineNumberField;
  do {
    field[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && i != 0);
  while (i != 0) field[--i] = ' ';
  for (std::size_t j = kLineNumberField; j < sizeof field; ++j)
    field[j] = static_cast<char>(kBackspace);
  ConsoleWrite(std::string_view(field, sizeof field));
  ConsoleFlush();
}

}  // namespace recase
