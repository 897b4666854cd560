#include "platform/native_files.h"

#include "base/constants.h"

namespace recase {

namespace {
constexpr const char* kNotARegularFile = "not a regular file";
}  // namespace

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

std::vector<std::string> WordListDirectories() {
  std::vector<std::string> places = UserListDirectories();
  const std::string program = ProgramDirectory();
  if (!program.empty())
    for (const std::string& below : ProgramListDirectories()) places.push_back(program + below);
  return places;
}

int OpenListAt(const std::string& path, std::string& error) {
  const int fd = OpenForReadingAt(path, error);
  if (fd < 0 || IsRegularFile(fd)) return fd;
  CloseDescriptor(fd);
  error = kNotARegularFile;
  return -1;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  const int fd = OpenListAt(path, error);
  if (fd < 0) return false;
  const bool read_all = ReadAllFrom(fd, bytes, error);
  CloseDescriptor(fd);
  return read_all;
}

bool WriteStandardOutput(std::string_view bytes, std::string& error) {
  return WriteAllTo(kStandardOutputFd, bytes, error);
}

void WriteStandardError(std::string_view bytes) {
  std::string ignored;
  WriteAllTo(kStandardErrorStreamFd, bytes, ignored);
}

}  // namespace recase
