#include "platform/list_folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "base/short_string.h"

namespace recase {
namespace {

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(AsciiUpper(static_cast<unsigned char>(c)));
  return folded;
}

class PosixListFolders final : public ListFolders {
 public:
  std::string Absolute(const std::string& path) override {
    std::string whole = path;
    if (path.empty() || path[0] != '/') {
      std::vector<char> cwd(4096);
      while (getcwd(cwd.data(), cwd.size()) == nullptr) {
        if (errno != ERANGE) return "";
        cwd.resize(cwd.size() * 2);
      }
      whole = std::string(cwd.data()) + "/" + path;
    }
    std::vector<std::string_view> parts;
    const std::string_view rest(whole);
    for (std::size_t at = 0; at <= rest.size();) {
      std::size_t end = rest.find('/', at);
      if (end == std::string_view::npos) end = rest.size();
      const std::string_view part = rest.substr(at, end - at);
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      at = end + 1;
    }
    std::string folder;
    for (const std::string_view part : parts) (folder += '/') += part;
    return folder.empty() ? "/" : folder;
  }

  std::string Parent(const std::string& folder) override {
    if (folder.size() <= 1) return "";
    const std::size_t slash = folder.rfind('/');
    return slash == 0 ? "/" : folder.substr(0, slash);
  }

  std::string Join(const std::string& folder, std::string_view name) override {
    return folder.ends_with('/') ? folder + std::string(name) : folder + "/" + std::string(name);
  }

  std::string EntryInAnyCase(const std::string& folder, std::string_view name) override {
    struct stat st {};
    if (lstat(Join(folder, name).c_str(), &st) == 0) return std::string(name);
    if (errno != ENOENT) return "";
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return "";
    const std::string wanted = Folded(name);
    std::string found;
    while (const dirent* entry = readdir(dir)) {
      const std::string_view entry_name = entry->d_name;
      if (entry_name.size() == name.size() && Folded(entry_name) == wanted && (found.empty() || entry_name < found))
        found = entry_name;
    }
    closedir(dir);
    return found;
  }

  ListOwnership Ownership(const std::string& folder, std::string_view name) override {
    ListOwnership facts;
    struct stat list {
    }, place{};
    if (stat(Join(folder, name).c_str(), &list) == 0) {
      facts.ListKnown = true;
      facts.OwnedByUser = list.st_uid == geteuid();
      facts.OwnedByRoot = list.st_uid == 0;
    }
    if (stat(folder.c_str(), &place) == 0) {
      facts.OthersMayWrite = (place.st_mode & S_IWOTH) != 0;
      facts.Sticky = (place.st_mode & S_ISVTX) != 0;
    }
    return facts;
  }

  bool Exists(const std::string& path) override {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
  }
};

}  // namespace

ListFolders& HostListFolders() {
  static PosixListFolders folders;
  return folders;
}

}  // namespace recase
