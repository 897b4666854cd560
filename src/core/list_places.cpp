#include "core/list_places.h"

#include "base/constants.h"
#include "platform/dos_file_access.h"
#include "platform/native_files.h"

namespace recase {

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

}  // namespace recase
