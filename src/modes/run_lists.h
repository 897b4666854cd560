// The word lists of a run of the modes: the one --words names for every
// source, or each source's own as ListFinder finds it, each list read once
// however many sources share it. Lists of the same bytes (copies of one list
// in many folders) share one loaded list.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/case_rule.h"
#include "base/constants.h"
#include "core/line_pass.h"
#include "core/word_list.h"
#include "modes/list_finder.h"

namespace recase {

// The folder where the search for the list of the source at path starts:
// its own, or for standard input that of --stdin-filename (stdin_name),
// else the current directory.
std::string SearchFolderOf(const std::string& path, const std::string& stdin_name);

// The name reports give the source at path: for standard input, that of
// --stdin-filename (stdin_name) where there is one.
std::string ShownName(const std::string& path, const std::string& stdin_name);

// "no word list (looked in PLACES)".
std::string NoListReason(const FoundList& found);

// Why a list that was read cannot be used: an empty file, or one that is no
// word list at all, would convert nothing and pass every check.
inline constexpr const char* kNoFindableWord = "no word in it can be found";

// Whether a lookup can find any word of list.
bool HoldsFindableWord(const WordList& list);

class RunLists {
 public:
  // words: the list of --words, which must outlive the run; null to search.
  // stdin_name is --stdin-filename's name, which must outlive the run too.
  RunLists(CaseRule rule, const std::string& stdin_name, const WordList* words);

  // The pass for the source at path; null, with the reason to report for
  // it, when its list is missing, cannot be read or holds no word to find. The lists passed over on
  // the way to it are told on standard error, for the first source that
  // meets them in each folder.
  LinePass* PassFor(const std::string& path, std::string& reason);

 private:
  struct Loaded {
    Loaded(WordList list, CaseRule rule) : List(std::move(list)), Pass(List, rule, kLineCapacity, kModeRules) {}
    WordList List;
    LinePass Pass;  // through List
  };
  struct Read {
    LinePass* Pass = nullptr;  // null when the list could not be read
    std::string Error;         // why
  };

  CaseRule rule_;
  const std::string& stdin_name_;
  std::optional<LinePass> words_pass_;
  ListFinder finder_;
  std::unordered_map<std::string, Read> read_;                         // by the list's path
  std::unordered_map<std::string, std::unique_ptr<Loaded>> by_bytes_;  // by the list's bytes
  std::unordered_set<const FoundList*> told_;                          // whose lists passed over are told
};

}  // namespace recase
