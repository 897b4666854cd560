#include "platform/matching_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/dos_names.h"
#include "base/run_failure.h"
#include "platform/dos_file_access.h"
#include "platform/interrupt.h"

namespace recase {
namespace {
// A regular file, or a link that leads to one.
bool IsOrdinaryFile(int directory, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat st {};
  const bool found = fstatat(directory, entry.d_name, &st, 0) == 0;
  return !AfterSystemCall() && found && S_ISREG(st.st_mode);
}
}  // namespace

bool ListMatchingFiles(const char* directory, std::string_view file_pattern, MatchTaker& taker) {
  if (RunInterrupted()) return false;
  const int fd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  AfterSystemCall();
  if (fd < 0) return false;
  DIR* listing = fdopendir(fd);
  AfterSystemCall();
  if (listing == nullptr) {
    if (errno == ENOMEM) throw OutOfMemory{FailPoint::DirectorySearch};
    close(fd);
    AfterSystemCall();
    return false;
  }
  for (;;) {
    const dirent* entry = readdir(listing);
    if (AfterSystemCall() || entry == nullptr) break;
    const std::string_view name = MatchingName(file_pattern, entry->d_name);
    if (!name.empty() && IsOrdinaryFile(fd, *entry)) taker.Take(name);
  }
  closedir(listing);
  return !AfterSystemCall();
}

}  // namespace recase
