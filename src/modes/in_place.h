// Rewriting a source where it is, for --in-place.
#pragma once

#include <string>

namespace recase {

enum class InPlaceResult { Unchanged, Replaced, Failed };

// Puts converted in place of the file at path, which held original when it
// was read. A file that would not change is left alone; a symbolic link
// stays a link and its target is replaced. A file of more than one hard link
// is refused: a new file under one name would part it from the others; so
// is a file that no one may write by its permission bits.
// Failed with error leaves the file as it was.
InPlaceResult ReplaceInPlace(const std::string& path, const std::string& original, const std::string& converted,
                             std::string& error);

}  // namespace recase
