// The progress row: which file is converted into which, and the number of
// the line written last.
#pragma once

#include <cstdint>
#include <string_view>

namespace recase {

// "Converting SOURCE => OUTPUT, Processing line: ", noting where
// "Processing line: " begins.
void ShowProgressHeader(std::string_view source_path, std::string_view output_name);

// Writes number into the number field and puts the cursor back at the
// field's start, so that the next number covers this one.
void ShowLineNumber(std::uint16_t number);

// "Comment error at line N" on a row of its own, and the progress row begun
// again below it from the header's column.
void ShowCommentError(std::uint16_t number);

}  // namespace recase
