// The file system as the word-list finder sees it: absolute folders, their
// parents, the entries of a name in any case, and who could have put a list
// there. Behind an interface so that a test can hand the finder a tree of
// its own.
#pragma once

#include <string>
#include <string_view>

namespace recase {

// Who could have put a word list where it stands: the owner of the list (its
// links followed) and who may change the entries of its folder.
struct ListOwnership {
  bool ListKnown = false;    // whether the list could be looked at
  bool OwnedByUser = false;  // by the process's effective user
  bool OwnedByRoot = false;
  bool OthersMayWrite = false;  // the folder's write permission for others
  bool Sticky = false;          // the folder's sticky bit: only an entry's owner may remove or rename it
};

class ListFolders {
 public:
  virtual ~ListFolders() = default;
  // The folder that path names, made absolute against the current directory
  // and with "." and ".." taken out by name; empty when it cannot be told.
  virtual std::string Absolute(const std::string& path) = 0;
  // The folder that holds folder; empty for the root of the file system.
  virtual std::string Parent(const std::string& folder) = 0;
  virtual std::string Join(const std::string& folder, std::string_view name) = 0;
  // The spelling of the entry of folder that is name in any ASCII case
  // (anything at all: a link that leads nowhere too), name itself first; of
  // several others the lowest in byte order. Empty when there is none.
  virtual std::string EntryInAnyCase(const std::string& folder, std::string_view name) = 0;
  // Whether anything at all stands at path, as spelt.
  virtual bool Exists(const std::string& path) = 0;
  // What tells whether the list name in folder can be trusted (ListFinder
  // decides); nothing known where the host keeps no owners (Windows).
  virtual ListOwnership Ownership(const std::string& folder, std::string_view name) {
    (void)folder, (void)name;
    return {};
  }
};

// The platform's part: list_folders_posix.cpp or list_folders_win32.cpp.
// The host's file system.
ListFolders& HostListFolders();

}  // namespace recase
