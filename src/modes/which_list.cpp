#include "modes/which_list.h"

#include <vector>

#include "base/constants.h"
#include "base/quoted_name.h"
#include "modes/error_report.h"
#include "modes/list_finder.h"
#include "modes/list_places.h"
#include "modes/report_format.h"
#include "modes/run_lists.h"
#include "modes/source_walk.h"
#include "platform/list_folders.h"
#include "platform/native_files.h"

namespace recase {

int RunWhichList(const ModeRequest& request, const std::string& words) {
  ListFinder finder(HostListFolders(), WordListFallbacks());
  std::vector<std::string> paths = request.Files;
  if (paths.empty()) paths.push_back(kStandardInputName);
  bool trouble = false;
  std::string error;
  for (const WalkedSource& source : WalkSources(paths, request.Exclude)) {
    const std::string file = ShownName(source.Path, request.StdinName);
    if (!source.Error.empty()) {
      WriteStandardError(FileErrorLine(request.Format, file, source.Error));
      trouble = true;
      continue;
    }
    std::string list = words;
    if (list.empty()) {
      const FoundList& found = finder.ForFolder(SearchFolderOf(source.Path, request.StdinName));
      if (found.Path.empty()) {
        WriteStandardError(FileErrorLine(request.Format, file, NoListReason(found)));
        trouble = true;
        continue;
      }
      list = found.Path;
    }
    if (!WriteStandardOutput(ReportedName(file) + ": " + ReportedName(list) + "\n", error)) {
      ReportFileError("standard output", error);
      return kStatusTrouble;
    }
  }
  return trouble ? kStatusTrouble : kStatusOk;
}

}  // namespace recase
