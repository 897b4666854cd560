#include "dos/source_search.h"

#include "dos/dir_search.h"
#include "platform/dos_file_access.h"

namespace recase {
namespace {

constexpr const char* kDefaultExtension = ".ASM";
constexpr const char* kOutputExtension = ".FMT";

}  // namespace

PathParts SplitPath(std::string_view path) {
  const std::size_t cut = path.find_last_of(kPathSeparators);
  const std::size_t name_start = cut == std::string_view::npos ? 0 : cut + 1;
  const std::size_t dot = path.find('.', name_start);
  const std::size_t ext_start = dot == std::string_view::npos ? path.size() : dot;
  PathParts parts;
  parts.Dir = path.substr(0, name_start);
  parts.Name = path.substr(name_start, ext_start - name_start);
  parts.Ext = path.substr(ext_start);
  return parts;
}

bool SourceSearch::Next(FoundSource& source) {
  int found;
  if (!found_.empty()) {
    found = search_.Next(found_);
  } else {
    ++params_.Current;
    if (params_.Current > params_.Count || params_.Items[params_.Current] == nullptr) return false;
    // Each parameter sees the directories as they stand when it is taken.
    names_.Forget();
    const std::string_view item = params_.CurrentItem();
    const PathParts parts = SplitPath(item);
    dir_ = parts.Dir;
    // The name and extension go to the search uncut: the match cuts them to
    // 8 and 3 characters as DOS did, and on Windows a long name given in
    // full finds its file by that name too.
    const std::size_t cut = item.find_last_of(kPathSeparators);
    ShortString<kLineCapacity> pattern;  // room for the default extension after 79 characters
    pattern.Append(dir_.View());
    pattern.Append(item.substr(cut == std::string_view::npos ? 0 : cut + 1));
    if (parts.Ext.empty()) pattern.Append(kDefaultExtension);
    found = search_.First(names_, pattern.View(), found_);
  }
  if (found != 0) {
    found_.Clear();
    return false;
  }

  source.Path = PathString(dir_);
  source.Path.Append(found_.View());
  *params_.Items[params_.Current] = source.Path;
  source.OutputName.Clear();
  source.OutputName.Append(SplitPath(source.Path.View()).Name.View());
  source.OutputName.Append(kOutputExtension);
  return true;
}

}  // namespace recase
