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

namespace {
// The number field as last written: the digits right-aligned in blanks, then
// as many backspaces. FieldValue is the number it shows, or none yet.
char Field[2 * kLineNumberField];
std::uint32_t FieldValue = 0x10000;

void FormatField(unsigned value) {
  std::size_t i = kLineNumberField;
  do {
    Field[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && i != 0);
  while (i != 0) Field[--i] = ' ';
  for (std::size_t j = kLineNumberField; j < sizeof Field; ++j)
    Field[j] = static_cast<char>(kBackspace);
}

// The field of the number one above the one it shows, counting in its digits.
void CountFieldUp() {
  for (std::size_t i = kLineNumberField; i-- != 0;) {
    if (Field[i] == '9') {
      Field[i] = '0';
    } else {
      Field[i] = Field[i] == ' ' ? '1' : static_cast<char>(Field[i] + 1);
      return;
    }
  }
}
}  // namespace

void ShowLineNumber() {
  // Lines are shown one after another, so the field is mostly counted up
  // rather than formatted anew; after 65535 comes 0, which is formatted.
  if (LineNumber == FieldValue + 1) {
    CountFieldUp();
  } else {
    FormatField(LineNumber);
  }
  FieldValue = LineNumber;
  ConsoleWrite(std::string_view(Field, sizeof Field));
  ConsoleFlush();
}

}  // namespace recase
