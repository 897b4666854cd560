// The word list of each source of a run: the nearest RECASE.DAT (in any
// case) in the source's folder or a folder above it, up to the top of the
// project that holds the source (the first folder with a .git or .hg in it)
// or else the root of the file system; else the current directory's; else
// the first of the places after it (WordListFallbacks) where anything
// stands. A list in a folder that the user cannot trust (Distrust) is passed
// over, and the search goes on. Each folder is looked at once, however many
// sources share it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/list_folders.h"

namespace recase {

// Why a list of these facts cannot be trusted, as git will not trust a
// repository of another user: "owned by another user" when neither the user
// nor root owns it, "writable by others" when anybody may change the
// folder's entries (it is not sticky). Empty when it can be.
std::string Distrust(const ListOwnership& facts);

struct FoundList {
  // The list, relative to the current directory where it stands in it or
  // below it; empty when there is none.
  std::string Path;
  std::string Looked;  // with no Path: the places looked in, for the message
  // The lists passed over on the way, each as "word list PATH skipped: why".
  std::vector<std::string> Skipped;
};

class ListFinder {
 public:
  ListFinder(ListFolders& folders, std::vector<std::string> fallbacks);

  // The list of a source in folder, as the user names it ("." for the
  // current directory).
  const FoundList& ForFolder(const std::string& folder);
  // The list of the source at path.
  const FoundList& ForFile(const std::string& path);

 private:
  // What the search up from a folder came to.
  struct Climb {
    std::string Path;                  // the list, as the user is shown it; empty for none
    std::string Top;                   // with no Path: the project's top where it stopped; empty at the root
    std::string Mark;                  // what Top holds that makes it one: ".git" or ".hg"
    std::vector<std::string> Skipped;  // from the start up
  };

  // The list in the folder absolute, as the user is shown it; empty for none.
  const std::string& ListIn(const std::string& absolute);
  // The list in absolute or the nearest folder above it up to the project's
  // top.
  const Climb& Nearest(const std::string& absolute);
  // What marks absolute as the top of a project; empty when nothing does.
  std::string ProjectMark(const std::string& absolute);
  // path of the entry name of absolute, as the user is shown it.
  std::string Shown(const std::string& absolute, const std::string& name);
  bool IsInCurrent(const std::string& absolute) const;
  // Whether the folders from start up to its climb's stop include the
  // current directory.
  bool ClimbPassesCurrent(const std::string& start, const Climb& climb) const;
  const std::string& Fallback();

  ListFolders& folders_;
  std::vector<std::string> fallbacks_;
  std::string current_;                                   // the current directory, absolute
  std::unordered_map<std::string, std::string> in_;       // by absolute folder
  std::unordered_map<std::string, std::string> skipped_;  // by absolute folder: why its list was passed over
  std::unordered_map<std::string, Climb> nearest_;        // by absolute folder
  std::unordered_map<std::string, FoundList> found_;      // by folder as named
  bool fallback_known_ = false;
  std::string fallback_;
};

}  // namespace recase
