#include "modes/source_walk.h"

#include <algorithm>
#include <string_view>

#include "base/short_string.h"
#include "platform/native_files.h"

namespace recase {
namespace {

bool IsSourceName(std::string_view name) {
  if (name.size() < 5) return false;
  std::string ending(name.substr(name.size() - 4));
  for (char& c : ending) c = static_cast<char>(AsciiUpper(static_cast<unsigned char>(c)));
  return ending == ".ASM" || ending == ".INC" || ending == ".MAC";
}

// Always with '/', also on Windows, so that --check and --diff name a file
// alike on both and a diff applies on either.
std::string Join(const std::string& dir, const std::string& name) {
  return !dir.empty() && IsPathSeparator(dir.back()) ? dir + name : dir + "/" + name;
}

void WalkDirectory(const std::string& dir, std::vector<WalkedSource>& found) {
  std::vector<std::string> names;
  std::string error;
  if (!ListDirectory(dir, names, error)) {
    found.push_back({dir, error});
    return;
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name[0] == '.') continue;
    const std::string path = Join(dir, name);
    PathFacts facts;
    if (!StatPath(path, facts, error)) {
      // A source name that cannot be looked at (a link that leads nowhere) is reported.
      if (IsSourceName(name)) found.push_back({path, error});
      continue;
    }
    if (facts.IsDirectory) {
      if (!facts.IsLink) WalkDirectory(path, found);
    } else if (facts.IsRegular && IsSourceName(name)) {
      found.push_back({path, ""});
    }
  }
}

}  // namespace

std::vector<WalkedSource> WalkSources(const std::vector<std::string>& paths) {
  std::vector<WalkedSource> found;
  for (const std::string& path : paths) {
    PathFacts facts;
    std::string error;
    if (path != kStandardInputName && StatPath(path, facts, error) && facts.IsDirectory)
      WalkDirectory(path, found);
    else
      found.push_back({path, ""});
  }
  return found;
}

}  // namespace recase
