#include "platform/native_files.h"

#include "base/constants.h"

namespace recase {

std::string DirectoryOf(const std::string& path) {
  std::size_t cut = path.size();
  while (cut != 0 && !IsPathSeparator(path[cut - 1])) --cut;
  if (cut == 0) return ".";
  return cut == 1 ? path.substr(0, 1) : path.substr(0, cut - 1);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (!dir.empty() && IsPathSeparator(dir.back())) return dir + name;
  return dir + kHostSeparator + name;
}

bool WriteStandardOutput(std::string_view bytes, std::string& error) {
  return WriteAllTo(kStandardOutputFd, bytes, error);
}

void WriteStandardError(std::string_view bytes) {
  std::string ignored;
  WriteAllTo(kStandardErrorStreamFd, bytes, ignored);
}

}  // namespace recase
