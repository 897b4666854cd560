#include "modes/list_run.h"

#include <string>

#include "base/constants.h"
#include "base/error_message.h"
#include "base/quoted_name.h"
#include "core/list_check.h"
#include "core/word_list.h"
#include "modes/error_report.h"
#include "modes/list_finder.h"
#include "modes/list_places.h"
#include "modes/report_format.h"
#include "modes/run_lists.h"
#include "modes/source_walk.h"
#include "platform/list_folders.h"
#include "platform/native_files.h"

namespace recase {

std::optional<WordList> LoadRunWordList(const std::string& words, RunFailure& failure) {
  return words.empty() ? LoadWordList(failure) : LoadNamedWordList(words, failure);
}

std::optional<WordList> LoadModeWordList(const std::string& words, RunFailure& failure, OutputFormat format) {
  std::string bytes, error;
  if (ReadWholeFile(words, bytes, error)) {
    WordList list = WordList::FromBytes(bytes);
    if (HoldsFindableWord(list)) return list;
    error = kNoFindableWord;
  }
  if (format == OutputFormat::Github) {
    WriteStandardError(FileErrorLine(format, words, error));
    failure = RunFailure::Quiet(kStatusTrouble);
  } else {
    failure = RunFailure::OfFile("word list " + words, error, kStatusTrouble);
  }
  return std::nullopt;
}

int RunListCheck(const ModeRequest& request, const std::string& words) {
  std::string path = !request.Files.empty() ? request.Files.front() : words;
  if (path.empty()) {
    // The list that standard input would take.
    ListFinder finder(HostListFolders(), WordListFallbacks());
    const FoundList& found = finder.ForFolder(SearchFolderOf(kStandardInputName, request.StdinName));
    for (const std::string& skipped : found.Skipped)
      WriteStandardError(std::string(kErrorPrefix) + ReportedName(ShownName(kStandardInputName, request.StdinName)) +
                         ": " + skipped + "\n");
    if (found.Path.empty()) {
      WriteStandardError(std::string(kErrorPrefix) + NoListReason(found) + "\n");
      return kStatusTrouble;
    }
    path = found.Path;
  }
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, error)) {
    WriteStandardError(FileErrorLine(request.Format, path, error));
    return kStatusTrouble;
  }
  const ListCheck check = CheckWordList(bytes);
  std::string out;
  for (const ListFinding& finding : check.Findings)
    out += request.Format == OutputFormat::Github
               ? GithubFileCommand(kGithubError, path, finding.Line, finding.Message, finding.Column)
               : path + ":" + std::to_string(finding.Line) + ":" + std::to_string(finding.Column) + ": " +
                     finding.Message + "\n";
  const std::size_t found = check.Found.size();
  // A list in which no word can be found would convert nothing: it fails.
  if (found == 0) out += path + ": " + kNoFindableWord + "\n";
  else out += path + ": " + std::to_string(found) + (found == 1 ? " word" : " words") + " can be found\n";
  if (!WriteStandardOutput(out, error)) {
    ReportFileError("standard output", error);
    return kStatusTrouble;
  }
  return check.Findings.empty() && found != 0 ? kStatusOk : kStatusWouldChange;
}

}  // namespace recase
