// The messages of the modes about a file, on standard error.
#pragma once

#include <string_view>

namespace recase {

// "recase: FILE: reason" and a line end on standard error (FileErrorMessage).
void ReportFileError(std::string_view file, std::string_view reason);

}  // namespace recase
