#include "dos/progress.h"

namespace recase {
namespace {

constexpr const char* kConverting = "Converting ";
constexpr const char* kArrow = " => ";
constexpr const char* kHeaderEnd = ", ";
constexpr const char* kProcessingLine = "Processing line: ";
constexpr const char* kCommentError = "Comment error at line ";

}  // namespace

void ProgressRow::FormatField(unsigned value) {
  std::size_t i = kLineNumberField;
  do {
    field_[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && i != 0);
  while (i != 0) field_[--i] = ' ';
  for (std::size_t j = kLineNumberField; j < sizeof field_; ++j) field_[j] = static_cast<char>(kBackspace);
}

bool ProgressRow::ShowHeader(std::string_view source_path, std::string_view output_name) {
  console_.Write(kConverting);
  console_.Write(source_path);
  console_.Write(kArrow);
  console_.Write(output_name);
  console_.Write(kHeaderEnd);
  console_.Flush();
  progress_column_ = static_cast<std::uint16_t>(console_.Column());
  console_.Write(kProcessingLine);
  console_.Flush();
  return !console_.Stopped();
}

bool ProgressRow::ShowCommentError(std::uint16_t number) {
  console_.LineEnd();
  console_.Write(kCommentError);
  console_.WriteNumber(number);
  console_.LineEnd();
  console_.MoveTo(progress_column_, console_.Row());
  console_.Write(kProcessingLine);
  console_.Flush();
  return !console_.Stopped();
}

}  // namespace recase
