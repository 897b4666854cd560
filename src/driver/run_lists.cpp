#include "driver/run_lists.h"

#include "common/constants.h"
#include "common/linux_files.h"
#include "dictionary/list_places.h"

namespace recase {

std::string SearchFolderOf(const std::string& path, const LongOptions& options) {
  if (path != kStandardInputName) return DirectoryOf(path);
  return options.StdinName.empty() ? "." : DirectoryOf(options.StdinName);
}

std::string ShownName(const LongOptions& options, const std::string& path) {
  return path == kStandardInputName && !options.StdinName.empty() ? options.StdinName : path;
}

std::string NoListReason(const FoundList& found) { return "no word list (looked in " + found.Looked + ")"; }

RunLists::RunLists(const LongOptions& options, const WordList* words)
    : options_(options), finder_(HostListFolders(), words ? std::vector<std::string>{} : WordListFallbacks()) {
  if (words) words_pass_.emplace(*words, options.Rule, kLineCapacity);
}

LinePass* RunLists::PassFor(const std::string& path, std::string& reason) {
  if (words_pass_) return &*words_pass_;
  const FoundList& found = finder_.ForFolder(SearchFolderOf(path, options_));
  if (found.Path.empty()) {
    reason = NoListReason(found);
    return nullptr;
  }
  const auto [at, first] = read_.try_emplace(found.Path);
  Read& read = at->second;
  std::string bytes;
  if (first && ReadWholeFile(found.Path, bytes, read.Error)) {
    std::unique_ptr<Loaded>& loaded = by_bytes_[bytes];
    if (!loaded) loaded = std::make_unique<Loaded>(WordList::FromBytes(bytes), options_.Rule);
    read.Pass = &loaded->Pass;
  }
  if (!read.Pass) reason = "word list " + found.Path + ": " + read.Error;
  return read.Pass;
}

}  // namespace recase
