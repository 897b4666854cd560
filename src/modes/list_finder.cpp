#include "modes/list_finder.h"

#include <utility>

#include "modes/list_places.h"
#include "platform/native_files.h"

namespace recase {

namespace {

// A folder that holds one of these (a folder, or a file as in a git worktree)
// is the top of a project: a list above it belongs to somebody else, and in
// a folder such as the root of a drive anybody may have put one.
constexpr const char* kProjectMarks[] = {".git", ".hg"};

constexpr const char* kOwnedByAnotherUser = "owned by another user";
constexpr const char* kWritableByOthers = "writable by others";

// Whether the absolute folder inner is outer or below it.
bool IsAtOrBelow(const std::string& inner, const std::string& outer) {
  if (inner.size() < outer.size() || inner.compare(0, outer.size(), outer) != 0) return false;
  return inner.size() == outer.size() || IsPathSeparator(outer.back()) || IsPathSeparator(inner[outer.size()]);
}

}  // namespace

std::string Distrust(const ListOwnership& facts) {
  if (facts.ListKnown && !facts.OwnedByUser && !facts.OwnedByRoot) return kOwnedByAnotherUser;
  if (facts.OthersMayWrite && !facts.Sticky) return kWritableByOthers;
  return "";
}

ListFinder::ListFinder(ListFolders& folders, std::vector<std::string> fallbacks)
    : folders_(folders), fallbacks_(std::move(fallbacks)), current_(folders.Absolute(".")) {}

const FoundList& ListFinder::ForFile(const std::string& path) { return ForFolder(DirectoryOf(path)); }

const FoundList& ListFinder::ForFolder(const std::string& folder) {
  const auto known = found_.find(folder);
  if (known != found_.end()) return known->second;
  FoundList found;
  const std::string start = folders_.Absolute(folder);
  const Climb none;
  const Climb& climb = start.empty() ? none : Nearest(start);
  found.Path = climb.Path;
  found.Skipped = climb.Skipped;
  if (found.Path.empty() && !current_.empty()) {
    found.Path = ListIn(current_);
    const auto skipped = skipped_.find(current_);
    if (skipped != skipped_.end() && !ClimbPassesCurrent(start, climb)) found.Skipped.push_back(skipped->second);
  }
  if (found.Path.empty()) found.Path = Fallback();
  if (found.Path.empty()) {
    const std::string& from = start.empty() ? folder : start;
    if (climb.Top == from) found.Looked = from + " (which holds " + climb.Mark + ")";
    else if (!climb.Top.empty())
      found.Looked = from + " and the folders above it up to " + climb.Top + " (which holds " + climb.Mark + ")";
    else found.Looked = folders_.Parent(from).empty() ? from : from + " and the folders above it";
    // The current directory is named where it is not among the folders above.
    if (!current_.empty() && !ClimbPassesCurrent(start, climb)) found.Looked += ", " + current_;
    for (const std::string& place : fallbacks_) found.Looked += ", " + place;
  }
  return found_.emplace(folder, std::move(found)).first->second;
}

const std::string& ListFinder::ListIn(const std::string& absolute) {
  const auto known = in_.find(absolute);
  if (known != in_.end()) return known->second;
  const std::string name = folders_.EntryInAnyCase(absolute, kWordListName);
  const std::string why = name.empty() ? "" : Distrust(folders_.Ownership(absolute, name));
  if (!why.empty()) {
    skipped_.emplace(absolute, "word list " + Shown(absolute, name) + " skipped: " + why);
    return in_.emplace(absolute, "").first->second;
  }
  return in_.emplace(absolute, name.empty() ? "" : Shown(absolute, name)).first->second;
}

const ListFinder::Climb& ListFinder::Nearest(const std::string& absolute) {
  const auto known = nearest_.find(absolute);
  if (known != nearest_.end()) return known->second;
  // The folders from absolute up to the one where the climb ends, nearest
  // first, walked in a loop rather than by recursion, so that a deep tree
  // cannot overflow a small stack. A folder with no list and no project mark
  // climbs as its parent does.
  std::vector<std::string> chain;
  Climb climb;
  for (std::string at = absolute;;) {
    const auto seen = nearest_.find(at);
    if (seen != nearest_.end()) {
      climb = seen->second;
      break;
    }
    chain.push_back(at);
    climb.Path = ListIn(at);
    if (!climb.Path.empty()) break;
    // The top of a project is looked in, and the search stops there.
    climb.Mark = ProjectMark(at);
    if (!climb.Mark.empty()) {
      climb.Top = at;
      break;
    }
    at = folders_.Parent(at);
    if (at.empty()) break;
  }
  const Climb* result = nullptr;
  for (std::size_t i = chain.size(); i-- > 0;) {
    const auto skipped = skipped_.find(chain[i]);
    if (skipped != skipped_.end()) climb.Skipped.insert(climb.Skipped.begin(), skipped->second);
    result = &nearest_.emplace(chain[i], climb).first->second;
  }
  return *result;
}

std::string ListFinder::ProjectMark(const std::string& absolute) {
  for (const char* mark : kProjectMarks)
    if (folders_.Exists(folders_.Join(absolute, mark))) return mark;
  return "";
}

bool ListFinder::ClimbPassesCurrent(const std::string& start, const Climb& climb) const {
  return !start.empty() && IsAtOrBelow(start, current_) && (climb.Top.empty() || IsAtOrBelow(current_, climb.Top));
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
