#include "driver/list_run.h"

#include <string>

#include "common/constants.h"
#include "common/linux_files.h"
#include "dictionary/list_check.h"
#include "dictionary/list_places.h"
#include "dictionary/word_list.h"
#include "driver/run_lists.h"

namespace recase {

std::optional<WordList> LoadRunWordList(const LongOptions& options, RunFailure& failure) {
  return options.Words.empty() ? LoadWordList(failure) : LoadNamedWordList(options.Words, failure);
}

int RunListCheck(const LongOptions& options) {
  std::string path = !options.Files.empty() ? options.Files.front() : options.Words;
  if (path.empty()) {
    // The list that standard input would take.
    ListFinder finder(HostListFolders(), WordListFallbacks());
    const FoundList& found = finder.ForFolder(SearchFolderOf(kStandardInputName, options));
    if (found.Path.empty()) {
      WriteStandardError(std::string(kLinuxErrorPrefix) + NoListReason(found) + "\n");
      return kStatusLinuxTrouble;
    }
    path = found.Path;
  }
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, error)) {
    ReportFileError(path, error);
    return kStatusLinuxTrouble;
  }
  const ListCheck check = CheckWordList(bytes);
  std::string out;
  for (const ListFinding& finding : check.Findings)
    out += path + ":" + std::to_string(finding.Line) + ":" + std::to_string(finding.Column) + ": " + finding.Message +
           "\n";
  const std::size_t found = check.Found.size();
  out += path + ": " + std::to_string(found) + (found == 1 ? " word" : " words") + " can be found\n";
  if (!WriteStandardOutput(out, error)) {
    ReportFileError("standard output", error);
    return kStatusLinuxTrouble;
  }
  return check.Findings.empty() ? kStatusOk : kStatusWouldChange;
}

}  // namespace recase
