#include "files/in_place.h"

#include "common/linux_files.h"

namespace recase {

InPlaceResult ReplaceInPlace(const std::string& path, const std::string& original, const std::string& converted,
                             std::string& error) {
  if (converted == original) return InPlaceResult::Unchanged;
  PathFacts facts;
  if (!StatPath(path, facts, error)) return InPlaceResult::Failed;
  if (!facts.IsRegular) {
    error = "not a regular file; not rewritten";
    return InPlaceResult::Failed;
  }
  if (facts.Links > 1) {
    error = "has " + std::to_string(facts.Links) + " hard links; not rewritten";
    return InPlaceResult::Failed;
  }
  std::string target = path;
  if (facts.IsLink && !ResolvePath(path, target, error)) return InPlaceResult::Failed;
  return ReplaceFileAtomically(target, converted, facts, error) ? InPlaceResult::Replaced : InPlaceResult::Failed;
}

}  // namespace recase
