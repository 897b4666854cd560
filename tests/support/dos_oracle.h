// The DOS run's line rules written out plainly, for tests that judge its
// output from outside: how a source is cut into lines, and the output of a
// run that converts one line at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace recase_test {

// One line of a text by the program's rules, without its line end.
struct TextLine {
  std::size_t Start = 0;
  std::size_t Length = 0;
};

// The lines of text: the input ends at its end or at its first Ctrl-Z, a line
// ends at a CR, and an LF right after that CR belongs to the line end.
std::vector<TextLine> TextLines(std::string_view text);

// The output of the DOS run for source when each line is converted on its
// own: convert is given the line's first 255 characters and gives them back
// converted, the rest of a longer line follows as it stands, every line ends
// with CR LF and the output with one Ctrl-Z.
std::string LineByLineOutput(std::string_view source, const std::function<std::string(std::string_view)>& convert);

}  // namespace recase_test
