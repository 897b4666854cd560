// The temporary file beside a file that --in-place replaces: made under a
// hidden name that begins ".recase-", written as the new text comes, given
// the old file's permission bits and owner, flushed and renamed over it.
// While it exists the run's signal handlers remove it (run_signals.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/linux_files.h"

namespace recase {

struct TemporaryFile {
  std::string Path;
  std::intptr_t Handle = -1;  // while it is open
};

// Makes one in dir.
bool MakeTemporaryIn(const std::string& dir, TemporaryFile& file, std::string& error);
bool WriteToTemporary(TemporaryFile& file, std::string_view bytes, std::string& error);
// Gives it the permission bits and, where the system allows, the owner of
// facts, flushes it to disk and closes it.
bool CloseTemporary(TemporaryFile& file, const PathFacts& facts, std::string& error);
// Renames it over path, in one step that leaves path whole; on failure it
// is removed.
bool RenameTemporary(TemporaryFile& file, const std::string& path, std::string& error);
// Closes it where it is open and removes it.
void RemoveTemporary(TemporaryFile& file);
// Flushes the directory dir, so that a rename in it survives a power cut.
bool FlushDirectory(const std::string& dir, std::string& error);

}  // namespace recase
