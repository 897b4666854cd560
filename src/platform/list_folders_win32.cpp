#include "platform/list_folders.h"

#include <windows.h>

#include "platform/wide_text.h"

namespace recase {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The length of the root of an absolute path: "C:\" or "\\server\share\".
std::size_t RootLength(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    std::size_t at = 2;
    for (int part = 0; part < 2 && at < path.size(); ++part) {
      while (at < path.size() && !IsSeparator(path[at])) ++at;
      if (at < path.size()) ++at;
    }
    return at;
  }
  return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

class WindowsListFolders final : public ListFolders {
 public:
  std::string Absolute(const std::string& path) override {
    const std::wstring wide = Wide(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
      const DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
      if (n == 0) return "";
      if (n < full.size()) {
        full.resize(n);
        break;
      }
      full.resize(n);
    }
    std::string folder = Utf8(full);
    while (folder.size() > RootLength(folder) && IsSeparator(folder.back())) folder.pop_back();
    return folder;
  }

  std::string Parent(const std::string& folder) override {
    const std::size_t root = RootLength(folder);
    if (folder.size() <= root) return "";
    std::size_t cut = folder.size();
    while (cut > root && !IsSeparator(folder[cut - 1])) --cut;
    while (cut > root && IsSeparator(folder[cut - 1])) --cut;
    return folder.substr(0, cut);
  }

  std::string Join(const std::string& folder, std::string_view name) override {
    return !folder.empty() && IsSeparator(folder.back()) ? folder + std::string(name)
                                                         : folder + "\\" + std::string(name);
  }

  // The file system ignores case: the name as given finds the entry in any
  // spelling, and the search tells its own.
  std::string EntryInAnyCase(const std::string& folder, std::string_view name) override {
    const std::wstring path = Wide(Join(folder, name));
    WIN32_FIND_DATAW entry{};
    const HANDLE found = FindFirstFileW(path.c_str(), &entry);
    if (found == INVALID_HANDLE_VALUE)
      return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ? std::string(name) : "";
    FindClose(found);
    return Utf8(entry.cFileName);
  }

  bool Exists(const std::string& path) override {
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
};

}  // namespace

ListFolders& HostListFolders() {
  static WindowsListFolders folders;
  return folders;
}

}  // namespace recase
