#include "modes/in_place.h"

#include "platform/native_files.h"

namespace recase {
namespace {
constexpr unsigned kAnyWrite = 0222;
constexpr const char* kPermissionDenied = "Permission denied";
}  // namespace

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
  // Asked of the bits themselves, not of the user's rights, so that root
  // too leaves a file alone that nobody may write, as Windows does.
  if ((facts.Permissions & kAnyWrite) == 0) {
    error = kPermissionDenied;
    return InPlaceResult::Failed;
  }
  std::string target = path;
  if (facts.IsLink && !ResolvePath(path, target, error)) return InPlaceResult::Failed;
  return ReplaceFileAtomically(target, converted, facts, error) ? InPlaceResult::Replaced : InPlaceResult::Failed;
}

}  // namespace recase
