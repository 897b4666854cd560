#include "dictionary/list_places.h"

#include "common/constants.h"
#include "common/host_files.h"
#include "common/linux_files.h"

namespace recase {

std::vector<std::string> WordListFallbacks() {
  std::vector<std::string> places;
  const std::string config = EnvironmentValue("XDG_CONFIG_HOME");
  const std::string home = EnvironmentValue("HOME");
  const std::string tail = std::string("/recase/") + kWordListName;
  if (!config.empty())
    places.push_back(config + tail);
  else if (!home.empty())
    places.push_back(home + "/.config" + tail);
  const std::string program = ProgramDirectory();
  if (!program.empty()) {
    places.push_back(program + "/../share" + tail);
    places.push_back(program + "/share" + tail);
  }
  return places;
}

bool LocateWordList(const std::vector<std::string>& fallbacks, WordListPlace& place) {
  char host[kHostPathCapacity];
  if (FindDosPath(kWordListName, host)) {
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
