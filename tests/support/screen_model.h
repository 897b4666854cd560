// What a user sees of the program's console output: the bytes drawn on a
// screen of fixed width.
#pragma once

#include <string>
#include <vector>

namespace recase_test {

// The rows of a screen width columns wide after bytes were written to it from
// its top left corner: a CR goes to the first column, an LF one row down, a
// backspace one column left (not past the first), and writing past the last
// column goes on at the start of the next row. Trailing blanks are dropped,
// and so are empty rows at the bottom.
std::vector<std::string> ScreenRows(const std::string& bytes, std::size_t width = 80);

// The same rows with each progress row cut to its "SOURCE => OUTPUT".
std::vector<std::string> ShownFiles(const std::string& bytes, std::size_t width);

}  // namespace recase_test
