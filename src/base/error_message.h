// The form of the messages of the modes, also written by main for a file
// that ends a run (RunFailure::OfFile): "recase: " first, and the file they
// are about after it.
#pragma once

#include <string>
#include <string_view>

namespace recase {

inline constexpr const char* kErrorPrefix = "recase: ";

// "recase: FILE: reason" and a line end, the file named as ReportedName
// writes it.
std::string FileErrorMessage(std::string_view file, std::string_view reason);

}  // namespace recase
