// Where the word list is looked for (RECASE.DAT of the current directory
// first, then the places a user of the host keeps it), and the list read
// from its file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/run_failure.h"
#include "core/word_list.h"

namespace recase {

// The places after the current directory, in order: the user's own list
// ($XDG_CONFIG_HOME/recase/RECASE.DAT, or ~/.config/recase/RECASE.DAT when
// that variable is unset or empty; %APPDATA%\recase\RECASE.DAT on Windows),
// on Windows the list beside the program, then the list installed with the
// program (PROGRAM_DIR/../share/recase/RECASE.DAT), then that of a build
// tree, which keeps its list beside the program
// (PROGRAM_DIR/share/recase/RECASE.DAT).
std::vector<std::string> WordListFallbacks();
// The directories of those places, in turn: the user's own
// (UserListDirectories), then, below the program's directory, the installed
// list and the build tree's (ProgramListDirectories).
std::vector<std::string> WordListDirectories();

// Opens a word list: an ordinary file alone, so that a FIFO cannot hold the
// run up and a device cannot pour bytes into it without end. -1 and the
// reason on failure.
int OpenListAt(const std::string& path, std::string& error);
// The bytes of the word list at path (OpenListAt).
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

struct WordListPlace {
  std::string Path;
  bool InCurrentDirectory = false;  // opened the DOS way, as RECASE.DAT
};

// The list a run uses: RECASE.DAT of the current directory (an entry of that
// name in any case) when there is one, whatever it is, else the first of
// fallbacks where anything stands. False when there is none.
bool LocateWordList(const std::vector<std::string>& fallbacks, WordListPlace& place);

// Loads the list that LocateWordList finds; none, with failure, when there is
// none or it cannot be opened (status 1 and the DOS program's message) or
// read.
std::optional<WordList> LoadWordList(RunFailure& failure);
// The same with the places after the current directory given.
std::optional<WordList> LoadWordListSearching(const std::vector<std::string>& fallbacks, RunFailure& failure);
// Loads the list at path (--words); none, with failure, when it cannot be
// opened (status 1 and "recase: PATH: reason") or read.
std::optional<WordList> LoadNamedWordList(const std::string& path, RunFailure& failure);

}  // namespace recase
