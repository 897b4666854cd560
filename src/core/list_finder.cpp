#include "core/list_finder.h"

#include <utility>

#include "core/list_places.h"
#include "platform/native_files.h"

namespace recase {

ListFinder::ListFinder(ListFolders& folders, std::vector<std::string> fallbacks)
    : folders_(folders), fallbacks_(std::move(fallbacks)), current_(folders.Absolute(".")) {}

const FoundList& ListFinder::ForFile(const std::string& path) { return ForFolder(DirectoryOf(path)); }

const FoundList& ListFinder::ForFolder(const std::string& folder) {
  const auto known = found_.find(folder);
  if (known != found_.end()) return known->second;
  FoundList found;
  const std::string start = folders_.Absolute(folder);
  if (!start.empty()) found.Path = Nearest(start);
  if (found.Path.empty() && !current_.empty()) found.Path = ListIn(current_);
  if (found.Path.empty()) found.Path = Fallback();
  if (found.Path.empty()) {
    const std::string& from = start.empty() ? folder : start;
    found.Looked = folders_.Parent(from).empty() ? from : from + " and the folders above it";
    // The current directory is named where it is not among the folders above.
    if (!current_.empty() && start != current_ && !IsInCurrent(start)) found.Looked += ", " + current_;
    for (const std::string& place : fallbacks_) found.Looked += ", " + place;
  }
  return found_.emplace(folder, std::move(found)).first->second;
}

const std::string& ListFinder::ListIn(const std::string& absolute) {
  const auto known = in_.find(absolute);
  if (known != in_.end()) return known->second;
  const std::string name = folders_.EntryInAnyCase(absolute, kWordListName);
  return in_.emplace(absolute, name.empty() ? "" : Shown(absolute, name)).first->second;
}

const std::string& ListFinder::Nearest(const std::string& absolute) {
  const auto known = nearest_.find(absolute);
  if (known != nearest_.end()) return known->second;
  std::string path = ListIn(absolute);
  if (path.empty()) {
    const std::string parent = folders_.Parent(absolute);
    if (!parent.empty()) path = Nearest(parent);
  }
  return nearest_.emplace(absolute, std::move(path)).first->second;
}

bool ListFinder::IsInCurrent(const std::string& absolute) const {
  if (current_.empty() || absolute.size() <= current_.size() || absolute.compare(0, current_.size(), current_) != 0)
    return false;
  return IsPathSeparator(current_.back()) || IsPathSeparator(absolute[current_.size()]);
}

std::string ListFinder::Shown(const std::string& absolute, const std::string& name) {
  if (absolute == current_) return name;
  if (!IsInCurrent(absolute)) return folders_.Join(absolute, name);
  std::size_t from = current_.size();
  while (from < absolute.size() && IsPathSeparator(absolute[from])) ++from;
  return folders_.Join(absolute.substr(from), name);
}

const std::string& ListFinder::Fallback() {
  if (!fallback_known_) {
    fallback_known_ = true;
    for (const std::string& place : fallbacks_)
      if (folders_.Exists(place)) {
        fallback_ = place;
        break;
      }
  }
  return fallback_;
}

}  // namespace recase
