#include "common/temporary_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/run_signals.h"

namespace recase {
namespace {

bool Failed(std::string& error) {
  error = std::strerror(errno);
  return false;
}

int Fd(const TemporaryFile& file) { return static_cast<int>(file.Handle); }

}  // namespace

bool MakeTemporaryIn(const std::string& dir, TemporaryFile& file, std::string& error) {
  std::string path = dir + "/.recase-XXXXXX";
  // A signal from here on removes the file; it never comes between the
  // file and the handler's record of it.
  HoldRunSignals();
  const int fd = mkstemp(path.data());
  const int made = errno;
  const bool watched = fd >= 0 && WatchTemporary(path);
  if (fd >= 0 && !watched) unlink(path.c_str());
  ReleaseRunSignals();
  if (!watched) {
    if (fd >= 0) close(fd);
    errno = fd >= 0 ? ENAMETOOLONG : made;
    return Failed(error);
  }
  file.Path = path;
  file.Handle = fd;
  return true;
}

bool WriteToTemporary(TemporaryFile& file, std::string_view bytes, std::string& error) {
  return WriteAllTo(Fd(file), bytes, error);
}

bool CloseTemporary(TemporaryFile& file, const PathFacts& facts, std::string& error) {
  const int fd = Fd(file);
  file.Handle = -1;
  bool done = true;
  // Another owner is kept where the system allows it (for root); elsewhere
  // the file becomes the user's own, as an editor leaves it.
  struct stat st {};
  if (fstat(fd, &st) == 0 && (st.st_uid != facts.Owner || st.st_gid != facts.Group) &&
      fchown(fd, facts.Owner, facts.Group) != 0)
    (void)!fchown(fd, static_cast<uid_t>(-1), facts.Group);
  if (fchmod(fd, facts.Permissions & 07777) != 0) done = Failed(error);
  if (done && fsync(fd) != 0) done = Failed(error);
  if (close(fd) != 0 && done) done = Failed(error);
  return done;
}

bool RenameTemporary(TemporaryFile& file, const std::string& path, std::string& error) {
  HoldRunSignals();
  const bool done = rename(file.Path.c_str(), path.c_str()) == 0 || Failed(error);
  if (!done) unlink(file.Path.c_str());
  ForgetTemporary();
  ReleaseRunSignals();
  file.Path.clear();
  return done;
}

void RemoveTemporary(TemporaryFile& file) {
  if (file.Handle >= 0) close(Fd(file));
  file.Handle = -1;
  if (file.Path.empty()) return;
  HoldRunSignals();
  unlink(file.Path.c_str());
  ForgetTemporary();
  ReleaseRunSignals();
  file.Path.clear();
}

bool FlushDirectory(const std::string& dir, std::string& error) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failed(error);
  const bool synced = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot
  if (!synced) Failed(error);
  close(fd);
  return synced;
}

}  // namespace recase
