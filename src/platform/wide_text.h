// Windows only: the program's UTF-8 text and the system's UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace recase {

// Bytes that are not UTF-8 become U+FFFD, as do unpaired surrogates the
// other way.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace recase
