// For the tests of the system's listing of matching files on both platforms.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/matching_files.h"

namespace recase {

struct Listed {
  bool Read = false;               // what ListMatchingFiles answered
  std::vector<std::string> Names;  // in byte order, whatever the system's
};

// The names that the listing of directory hands over for file_pattern.
inline Listed ListedMatches(const std::string& directory, std::string_view file_pattern) {
  struct Collect final : MatchTaker {
    void Take(std::string_view name) override { Names.emplace_back(name); }
    std::vector<std::string> Names;
  } collect;
  Listed listed;
  listed.Read = ListMatchingFiles(directory.c_str(), file_pattern, collect);
  listed.Names = std::move(collect.Names);
  std::sort(listed.Names.begin(), listed.Names.end());
  return listed;
}

}  // namespace recase
