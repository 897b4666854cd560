#include "files/source_search.h"

#include "common/console.h"
#include "common/dir_search.h"
#include "common/host_files.h"
#include "common/process_end.h"
#include "files/line_reader.h"
#include "files/line_writer.h"
#include "files/open_files.h"

namespace recase {

SearchStateRecord SearchState;
ShortString<kDirPartCapacity> DirPart;
ShortString<kNamePartCapacity> NamePart;
ShortString<kExtPartCapacity> ExtPart;
ShortString<kParamCapacity> OutputName;

namespace {
constexpr std::string_view kPathSeparators = "\\/:";

using PathString = ShortString<kParamCapacity>;

// Closes the source of an output that is not to be created, shows why, and
// leaves the search where it is, so that the next call takes the next match.
bool SkipSource() {
  int error = 0;
  if (!CloseFile(SourceFile, error)) FailRun(error, FailPoint::SourceCloseOnSkip);
  SourceFile = -1;
  ConsoleWrite(kUnableToOpenOpen);
  ConsoleWrite(OutputName.View());
  ConsoleWrite(kUnableToOpenClose);
  ConsoleLineEnd();
  return false;
}
}  // namespace

void SplitPath(std::string_view path) {
  const std::size_t cut = path.find_last_of(kPathSeparators);
  const std::size_t name_start = cut == std::string_view::npos ? 0 : cut + 1;
  const std::size_t dot = path.find('.', name_start);
  const std::size_t ext_start = dot == std::string_view::npos ? path.size() : dot;
  DirPart = path.substr(0, name_start);
  NamePart = path.substr(name_start, ext_start - name_start);
  ExtPart = path.substr(ext_start);
}

void ClearSearch() { SearchState.FoundName.Clear(); }

bool OpenNextSource(ParamBlockRecord& params) {
  int found;
  if (!SearchState.FoundName.empty()) {
    found = SearchNext(SearchState.FoundName);
  } else {
    ++params.Current;
    if (params.Current > params.Count || params.Items[params.Current] == nullptr) return false;
    // Each parameter sees the directories as they stand when it is taken.
    ForgetDirectoryListings();
    const std::string_view item = params.CurrentItem();
    SplitPath(item);
    const bool no_extension = ExtPart.empty();
    if (no_extension) ExtPart.Assign(kDefaultExtension);
    // The name and extension go to the search uncut: the match cuts them to
    // 8 and 3 characters as DOS did, and on Windows a long name given in
    // full finds its file by that name too.
    const std::size_t cut = item.find_last_of(kPathSeparators);
    ShortString<kLineCapacity> pattern;  // room for the default extension after 79 characters
    pattern.Append(DirPart.View());
    pattern.Append(item.substr(cut == std::string_view::npos ? 0 : cut + 1));
    if (no_extension) pattern.Append(kDefaultExtension);
    found = SearchFirst(pattern.View(), SearchState.FoundName);
  }
  if (found != 0) {
    SearchState.FoundName.Clear();
    return false;
  }

  PathString source_path(DirPart);
  source_path.Append(SearchState.FoundName.View());
  *params.Items[params.Current] = source_path;
  SplitPath(source_path.View());
  OutputName.Clear();
  OutputName.Append(NamePart.View());
  OutputName.Append(kOutputExtension);

  int error = 0;
  SourceFile = OpenForReading(source_path.View(), error);
  if (SourceFile < 0) FailRun(error, FailPoint::SourceOpen);
  // Creating the output would cut the source to nothing when it is the
  // source itself: a .FMT file matched in the current directory, or a link.
  if (NamesOpenFile(OutputName.View(), SourceFile)) return SkipSource();
  OutputFile = CreateForWriting(OutputName.View(), error);
  if (OutputFile < 0) return SkipSource();

  StartReading();
  StartWriting();
  return true;
}

}  // namespace recase
