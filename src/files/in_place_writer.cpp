#include "files/in_place_writer.h"

#include "files/in_place.h"

namespace recase {

bool InPlaceWriter::Begin(const std::string& path, std::string& error) {
  if (!MayReplace(path, facts_, target_, error)) return false;
  const std::string dir = DirectoryOf(target_);
  if (MakeTemporaryIn(dir, temporary_, error)) return true;
  error = "cannot create a temporary file in " + dir + ": " + error;
  return false;
}

bool InPlaceWriter::Write(std::string_view bytes, std::string& error) {
  return WriteToTemporary(temporary_, bytes, error);
}

bool InPlaceWriter::Commit(std::string& error) {
  if (!CloseTemporary(temporary_, facts_, error) || !RenameTemporary(temporary_, target_, error)) {
    Abandon();
    return false;
  }
  // The new text is in place; only its survival of a power cut is open.
  return FlushDirectory(DirectoryOf(target_), error);
}

void InPlaceWriter::Abandon() { RemoveTemporary(temporary_); }

}  // namespace recase
