// Sources and outputs written as tables of lines.
#pragma once

#include <string>
#include <vector>

namespace recase_test {

// The lines, each followed by CR LF.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\r\n";
  return all;
}

// count copies of the line, each followed by CR LF.
inline std::string Lines(int count, const std::string& line) {
  std::string all;
  for (int i = 0; i < count; ++i) all += line + "\r\n";
  return all;
}

}  // namespace recase_test
