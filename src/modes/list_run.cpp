#include "modes/list_run.h"

#include <string>

#include "base/constants.h"
#include "core/list_check.h"
#include "core/list_places.h"
#include "core/word_list.h"
#include "platform/native_files.h"

namespace recase {

std::optional<WordList> LoadRunWordList(const std::string& words, RunFailure& failure) {
  return words.empty() ? LoadWordList(failure) : LoadNamedWordList(words, failure);
}

int RunListCheck(const std::string& words, const std::vector<std::string>& files) {
  std::string path = !files.empty() ? files.front() : words;
  if (path.empty()) {
    const std::vector<std::string> fallbacks = WordListFallbacks();
    WordListPlace place;
    if (!LocateWordList(fallbacks, place)) {
      std::string places = ".";
      for (const std::string& p : fallbacks) places += ", " + p;
      WriteStandardError(std::string(kErrorPrefix) + "no " + kWordListName + " in " + places + "\n");
      return kStatusTrouble;
    }
    path = place.Path;
  }
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, error)) {
    ReportFileError(path, error);
    return kStatusTrouble;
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
    return kStatusTrouble;
  }
  return check.Findings.empty() ? kStatusOk : kStatusWouldChange;
}

}  // namespace recase
