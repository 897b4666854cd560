#include "modes/binary_file.h"

namespace recase {

bool IsBinaryFile(std::string_view bytes) {
  const std::string_view block = bytes.substr(0, kBinaryTestSize);
  for (std::size_t nul = block.find('\0'); nul != std::string_view::npos && nul + 1 < block.size();
       nul = block.find('\0', nul + 1))
    if (block[nul + 1] != '\0') return true;
  return false;
}

}  // namespace recase
