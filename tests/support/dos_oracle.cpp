#include "support/dos_oracle.h"

#include <algorithm>

namespace recase_test {

namespace {
constexpr std::size_t kConvertedPart = 255;  // of a line, the characters the run converts
}  // namespace

std::vector<TextLine> TextLines(std::string_view text) {
  const std::size_t end = std::min(text.find('\x1a'), text.size());
  std::vector<TextLine> lines;
  std::size_t at = 0;
  while (at < end) {
    std::size_t cr = text.find('\r', at);
    if (cr > end) cr = end;
    lines.push_back({at, cr - at});
    at = cr;
    if (at < end) {
      ++at;
      if (at < end && text[at] == '\n') ++at;
    }
  }
  return lines;
}

std::string LineByLineOutput(std::string_view source, const std::function<std::string(std::string_view)>& convert) {
  std::string output;
  for (const TextLine& line : TextLines(source)) {
    const std::string_view text = source.substr(line.Start, line.Length);
    output += convert(text.substr(0, kConvertedPart));
    if (text.size() > kConvertedPart) output += text.substr(kConvertedPart);
    output += "\r\n";
  }
  return output + '\x1a';
}

}  // namespace recase_test
