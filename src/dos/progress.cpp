#include "dos/progress.h"

#include <string_view>

#include "base/constants.h"
#include "platform/console.h"

namespace recase {
namespace {

constexpr const char* kConverting = "Converting ";
constexpr const char* kArrow = " => ";
constexpr const char* kHeaderEnd = ", ";
constexpr const char* kProcessingLine = "Processing line: ";
constexpr const char* kCommentError = "Comment error at line ";
// The column at which "Processing line: " begins on the current file's row.
std::uint16_t ProgressColumn = 0;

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

void ShowProgressHeader(std::string_view source_path, std::string_view output_name) {
  ConsoleWrite(kConverting);
  ConsoleWrite(source_path);
  ConsoleWrite(kArrow);
  ConsoleWrite(output_name);
  ConsoleWrite(kHeaderEnd);
  ConsoleFlush();
  ProgressColumn = static_cast<std::uint16_t>(ConsoleColumn());
  ConsoleWrite(kProcessingLine);
  ConsoleFlush();
}

void ShowLineNumber(std::uint16_t number) {
  // Lines are shown one after another, so the field is mostly counted up
  // rather than formatted anew; after 65535 comes 0, which is formatted.
  if (number == FieldValue + 1) {
    CountFieldUp();
  } else {
    FormatField(number);
  }
  FieldValue = number;
  ConsoleWriteAndBack(std::string_view(Field, sizeof Field));
  ConsoleFlush();
}

void ShowCommentError(std::uint16_t number) {
  ConsoleLineEnd();
  ConsoleWrite(kCommentError);
  ConsoleWriteNumber(number);
  ConsoleLineEnd();
  ConsoleMoveTo(ProgressColumn, ConsoleRow());
  ConsoleWrite(kProcessingLine);
  ConsoleFlush();
}

}  // namespace recase
