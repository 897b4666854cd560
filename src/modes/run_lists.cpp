#include "modes/run_lists.h"

#include <vector>

#include "base/error_message.h"
#include "base/quoted_name.h"
#include "modes/list_places.h"
#include "modes/source_walk.h"
#include "platform/list_folders.h"
#include "platform/native_files.h"

namespace recase {

std::string SearchFolderOf(const std::string& path, const std::string& stdin_name) {
  if (path != kStandardInputName) return DirectoryOf(path);
  return stdin_name.empty() ? "." : DirectoryOf(stdin_name);
}

std::string ShownName(const std::string& path, const std::string& stdin_name) {
  return path == kStandardInputName && !stdin_name.empty() ? stdin_name : path;
}

std::string NoListReason(const FoundList& found) { return "no word list (looked in " + found.Looked + ")"; }

bool HoldsFindableWord(const WordList& list) {
  bool found = false;
  ForEachFindableWord(list, [&found](WordLine, std::size_t, std::size_t) { found = true; });
  return found;
}

RunLists::RunLists(CaseRule rule, const std::string& stdin_name, const WordList* words)
    : rule_(rule),
      stdin_name_(stdin_name),
      finder_(HostListFolders(), words ? std::vector<std::string>{} : WordListFallbacks()) {
  if (words) words_pass_.emplace(*words, rule, kLineCapacity, kModeRules);
}

LinePass* RunLists::PassFor(const std::string& path, std::string& reason) {
  if (words_pass_) return &*words_pass_;
  const FoundList& found = finder_.ForFolder(SearchFolderOf(path, stdin_name_));
  if (!found.Skipped.empty() && told_.insert(&found).second)
    for (const std::string& skipped : found.Skipped)
      WriteStandardError(std::string(kErrorPrefix) + ReportedName(ShownName(path, stdin_name_)) + ": " + skipped +
                         "\n");
  if (found.Path.empty()) {
    reason = NoListReason(found);
    return nullptr;
  }
  const auto [at, first] = read_.try_emplace(found.Path);
  Read& read = at->second;
  std::string bytes;
  if (first && ReadWholeFile(found.Path, bytes, read.Error)) {
    std::unique_ptr<Loaded>& loaded = by_bytes_[bytes];
    if (!loaded) loaded = std::make_unique<Loaded>(WordList::FromBytes(bytes), rule_);
    if (HoldsFindableWord(loaded->List)) read.Pass = &loaded->Pass;
    else read.Error = kNoFindableWord;
  }
  if (!read.Pass) reason = "word list " + found.Path + ": " + read.Error;
  return read.Pass;
}

}  // namespace recase
