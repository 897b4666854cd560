#include "modes/list_places.h"

#include <memory>

#include "base/constants.h"
#include "core/text_input.h"
#include "platform/dos_file_access.h"
#include "platform/native_files.h"

namespace recase {
namespace {

constexpr const char* kWordListMissing = " file not found.  Aborting!";
constexpr const char* kNotARegularFile = "not a regular file";

RunFailure NoWordList() {
  return RunFailure::OnScreen(std::string(kWordListName) + kWordListMissing, kStatusNoWordList);
}

// The list read from fd, which is closed; none, with failure, when a read
// fails.
std::optional<WordList> ListFromFile(int fd, RunFailure& failure) {
  // Too large for the stack, and not cleared: a list touches only the
  // part of the buffer that it fills.
  const auto in = std::make_unique_for_overwrite<TextInput>();
  StartTextInput(*in, fd, ReadBytes);
  int error = 0;
  std::optional<WordList> list = WordList::FromInput(*in, FileSizeOf(fd), error);
  if (!list) {
    failure = RunFailure::Runtime(error, FailPoint::WordListRead);
    return std::nullopt;
  }
  CloseFile(fd, error);  // a failure to close changes nothing for the run
  return list;
}

}  // namespace

std::vector<std::string> WordListDirectories() {
  std::vector<std::string> places = UserListDirectories();
  const std::string program = ProgramDirectory();
  if (!program.empty())
    for (const std::string& below : ProgramListDirectories()) places.push_back(program + below);
  return places;
}

int OpenListAt(const std::string& path, std::string& error) {
  const int fd = OpenForReadingAt(path, error);
  if (fd < 0 || IsRegularFile(fd)) return fd;
  CloseDescriptor(fd);
  error = kNotARegularFile;
  return -1;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  const int fd = OpenListAt(path, error);
  if (fd < 0) return false;
  const bool read_all = ReadAllFrom(fd, bytes, error);
  CloseDescriptor(fd);
  return read_all;
}

std::vector<std::string> WordListFallbacks() {
  std::vector<std::string> places = WordListDirectories();
  for (std::string& place : places) place = JoinPath(place, kWordListName);
  return places;
}

bool LocateWordList(const std::vector<std::string>& fallbacks, WordListPlace& place) {
  char host[kHostPathCapacity];
  HostNames names;
  if (FindDosPath(names, kWordListName, host)) {
    place = {host, true};
    return true;
  }
  for (const std::string& path : fallbacks) {
    if (!PathExists(path)) continue;
    place = {path, false};
    return true;
  }
  return false;
}

std::optional<WordList> LoadWordList(RunFailure& failure) {
  return LoadWordListSearching(WordListFallbacks(), failure);
}

std::optional<WordList> LoadWordListSearching(const std::vector<std::string>& fallbacks, RunFailure& failure) {
  WordListPlace place;
  if (!LocateWordList(fallbacks, place)) {
    failure = NoWordList();
    return std::nullopt;
  }
  int dos_error = 0;
  std::string error;
  HostNames names;
  const int fd =
      place.InCurrentDirectory ? OpenForReading(names, kWordListName, dos_error) : OpenListAt(place.Path, error);
  // A list that stands somewhere but cannot be read is the user's list all
  // the same: no other place is tried for it. Only an ordinary file is read:
  // a FIFO could hold the run up for ever, and a device never end.
  if (fd >= 0 && place.InCurrentDirectory && !IsRegularFile(fd)) {
    CloseFile(fd, dos_error);
    failure = NoWordList();
    return std::nullopt;
  }
  if (fd < 0) {
    failure = NoWordList();
    return std::nullopt;
  }
  return ListFromFile(fd, failure);
}

std::optional<WordList> LoadNamedWordList(const std::string& path, RunFailure& failure) {
  std::string error;
  const int fd = OpenListAt(path, error);
  if (fd < 0) {
    failure = RunFailure::OfFile(path, error, kStatusNoWordList);
    return std::nullopt;
  }
  return ListFromFile(fd, failure);
}

}  // namespace recase
