#include "platform/native_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "base/constants.h"

namespace recase {
namespace {

constexpr std::size_t kReadBlock = 1 << 16;

bool Failed(std::string& error) {
  error = std::strerror(errno);
  return false;
}

}  // namespace

bool ReadAllFrom(int fd, std::string& bytes, std::string& error) {
  bytes.clear();
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  // Read straight into the string: a block on the stack would not fit a
  // small stack (ulimit -s 64).
  for (;;) {
    const std::size_t used = bytes.size();
    bytes.resize(used + kReadBlock);
    const ssize_t n = read(fd, bytes.data() + used, kReadBlock);
    bytes.resize(used + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed(error);
    if (n == 0) return true;
  }
}

bool WriteAllTo(int fd, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed(error);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool StatPath(const std::string& path, PathFacts& facts, std::string& error) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) return Failed(error);
  struct stat st = link;
  if (S_ISLNK(link.st_mode) && stat(path.c_str(), &st) != 0) return Failed(error);
  facts.IsLink = S_ISLNK(link.st_mode);
  facts.IsDirectory = S_ISDIR(st.st_mode);
  facts.IsRegular = S_ISREG(st.st_mode);
  facts.Links = st.st_nlink;
  facts.Permissions = st.st_mode & 07777;
  facts.Owner = st.st_uid;
  facts.Group = st.st_gid;
  facts.Modified = {st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec)};
  return true;
}

namespace {

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          {st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec)},
          {st.st_ctim.tv_sec, static_cast<std::uint32_t>(st.st_ctim.tv_nsec)}};
}

}  // namespace

bool IdentityOfDescriptor(int fd, FileIdentity& identity) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  identity = IdentityOf(st);
  return true;
}

bool IdentityOfPath(const std::string& path, FileIdentity& identity) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  identity = IdentityOf(st);
  return true;
}

FileTime StandardInputModified() {
  struct stat st {};
  if (fstat(kStandardInputFd, &st) != 0) return CurrentTime();
  return {st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec)};
}

FileTime CurrentTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return {now.tv_sec, static_cast<std::uint32_t>(now.tv_nsec)};
}

bool LocalTimeOf(const FileTime& time, LocalTime& local) {
  const time_t seconds = static_cast<time_t>(time.Seconds);
  tm broken{};
  if (localtime_r(&seconds, &broken) == nullptr) return false;
  local.Year = broken.tm_year + 1900;
  local.Month = broken.tm_mon + 1;
  local.Day = broken.tm_mday;
  local.Hour = broken.tm_hour;
  local.Minute = broken.tm_min;
  local.Second = broken.tm_sec;
  local.OffsetSeconds = broken.tm_gmtoff;
  return true;
}

namespace {

EntryKind KindOf(unsigned char type) {
  switch (type) {
    case DT_REG: return EntryKind::Regular;
    case DT_DIR: return EntryKind::Directory;
    case DT_LNK: return EntryKind::Link;
    case DT_UNKNOWN: return EntryKind::Unknown;
    default: return EntryKind::Other;
  }
}

}  // namespace

bool ListDirectoryEntries(const std::string& path, std::vector<DirectoryEntry>& entries, std::string& error) {
  entries.clear();
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return Failed(error);
  if (faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) {
    const int search_error = errno;
    closedir(dir);
    errno = search_error;
    return Failed(error);
  }
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") entries.push_back({std::string(name), KindOf(entry->d_type)});
  }
  const int read_error = errno;
  closedir(dir);
  errno = read_error;
  return read_error == 0 || Failed(error);
}

bool ResolvePath(const std::string& path, std::string& resolved, std::string& error) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return Failed(error);
  resolved = real;
  free(real);
  return true;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

bool IsSymbolicLink(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool NothingAt(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

bool MayWriteFile(const std::string& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

bool MayGiveOwner(unsigned owner, unsigned group) {
  // The run's user does not change: asked once, not for each file.
  static const uid_t user = geteuid();
  if (user == 0) return true;
  if (owner != user) return false;
  if (group == getegid()) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, static_cast<gid_t>(group)) != groups.begin() + got;
}

int OpenForReadingAt(const std::string& path, std::string& error) {
  // A FIFO opened without waiting for its other end; reads then wait.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    Failed(error);
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    Failed(error);
    return -1;
  }
  // The status flags it was opened with, but for O_NONBLOCK.
  fcntl(fd, F_SETFL, O_RDONLY | O_NOCTTY);
  return fd;
}

std::string EnvironmentValue(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

std::string ProgramDirectory() {
  char path[kHostPathCapacity];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  const std::string program(path, static_cast<std::size_t>(n));
  return DirectoryOf(program);
}

const char kHostSeparator = '/';

const bool kRenamesOverOpenFiles = true;

bool IsPathSeparator(char c) { return c == '/'; }

std::vector<std::string> UserListDirectories() {
  const std::string config = EnvironmentValue("XDG_CONFIG_HOME");
  const std::string home = EnvironmentValue("HOME");
  if (!config.empty()) return {config + "/recase"};
  if (!home.empty()) return {home + "/.config/recase"};
  return {};
}

std::vector<std::string> ProgramListDirectories() { return {"/../share/recase", "/share/recase"}; }

void CloseDescriptor(int fd) { close(fd); }

std::size_t FileSizeOf(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

bool IsRegularFile(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace recase
