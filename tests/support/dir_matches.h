// For the directory-search tests of both platforms.
#pragma once

#include <string>
#include <vector>

#include "platform/dir_search.h"

namespace recase {

// Every name the search for pattern yields, in order.
inline std::vector<std::string> AllMatches(const std::string& pattern) {
  std::vector<std::string> names;
  DosName name;
  for (int error = SearchFirst(pattern, name); error == 0; error = SearchNext(name)) names.emplace_back(name.View());
  return names;
}

}  // namespace recase
