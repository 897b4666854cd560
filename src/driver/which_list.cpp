#include "driver/which_list.h"

#include <string>
#include <vector>

#include "common/constants.h"
#include "common/linux_files.h"
#include "dictionary/list_places.h"
#include "driver/run_lists.h"
#include "files/source_walk.h"

namespace recase {

int RunWhichList(const LongOptions& options) {
  ListFinder finder(HostListFolders(), WordListFallbacks());
  std::vector<std::string> paths = options.Files;
  if (paths.empty()) paths.push_back(kStandardInputName);
  bool trouble = false;
  std::string error;
  for (const WalkedSource& source : WalkSources(paths)) {
    const std::string file = ShownName(options, source.Path);
    if (!source.Error.empty()) {
      ReportFileError(file, source.Error);
      trouble = true;
      continue;
    }
    std::string list = options.Words;
    if (list.empty()) {
      const FoundList& found = finder.ForFolder(SearchFolderOf(source.Path, options));
      if (found.Path.empty()) {
        ReportFileError(file, NoListReason(found));
        trouble = true;
        continue;
      }
      list = found.Path;
    }
    if (!WriteStandardOutput(file + ": " + list + "\n", error)) {
      ReportFileError("standard output", error);
      return kStatusLinuxTrouble;
    }
  }
  return trouble ? kStatusLinuxTrouble : kStatusOk;
}

}  // namespace recase
