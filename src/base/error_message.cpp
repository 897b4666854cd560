#include "base/error_message.h"

#include "base/quoted_name.h"

namespace recase {

std::string FileErrorMessage(std::string_view file, std::string_view reason) {
  return std::string(kErrorPrefix) + ReportedName(file) + ": " + std::string(reason) + "\n";
}

}  // namespace recase
