// The system's part of the DOS run's directory search (dos/dir_search.h): the
// ordinary files of one directory whose names match a wildcard pattern, as
// the system lists them (matching_files_posix.cpp, matching_files_win32.cpp).
#pragma once

#include <string_view>

namespace recase {

// What is handed each match of a listing, in the order the system lists them.
class MatchTaker {
 public:
  virtual void Take(std::string_view name) = 0;

 protected:
  ~MatchTaker() = default;
};

// Hands taker the MatchingName (base/dos_names.h) of every ordinary file of
// directory (a host path) that has one: on POSIX a regular file or a link
// that leads to one; on Windows a file, read-only or not, that is no
// directory or device and neither hidden nor system. False when the
// directory cannot be read or the run is interrupted before or during the
// listing.
bool ListMatchingFiles(const char* directory, std::string_view file_pattern, MatchTaker& taker);

}  // namespace recase
