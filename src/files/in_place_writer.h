// The new text of a file that --in-place rewrites, written as it comes to
// a temporary file beside the file, which takes the file's place whole at
// the end: at every instant the file holds all of its old text or all of
// its new one.
#pragma once

#include <string>
#include <string_view>

#include "common/linux_files.h"
#include "common/temporary_file.h"

namespace recase {

class InPlaceWriter {
 public:
  InPlaceWriter() = default;
  ~InPlaceWriter() { Abandon(); }
  InPlaceWriter(const InPlaceWriter&) = delete;
  InPlaceWriter& operator=(const InPlaceWriter&) = delete;

  // Checks that path may be replaced (MayReplace) and makes the temporary file.
  bool Begin(const std::string& path, std::string& error);
  bool Write(std::string_view bytes, std::string& error);
  // Flushes the new text, puts it in the file's place and flushes the
  // directory. On failure the file is as it was, unless only the flush of
  // the directory failed.
  bool Commit(std::string& error);
  // Removes the temporary file; the file stays as it was.
  void Abandon();

 private:
  PathFacts facts_;
  std::string target_;
  TemporaryFile temporary_;
};

}  // namespace recase
