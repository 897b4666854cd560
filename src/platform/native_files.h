// The modes' file access: native paths taken exactly as given, files read
// and written whole. Every
// failure comes back as false with the system's words for it; on Windows the
// words of Linux for the errors the two systems share (so that an editor or
// a CI job reads the same message on both), else the system's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace recase {

// A moment as the system keeps it: seconds since 1970-01-01 00:00 UTC.
struct FileTime {
  std::int64_t Seconds = 0;
  std::uint32_t Nanoseconds = 0;
};

struct PathFacts {
  bool IsDirectory = false;
  bool IsRegular = false;
  bool IsLink = false;       // the path itself is a symbolic link
  std::uint64_t Links = 0;   // hard links of what it leads to
  unsigned Permissions = 0;  // the permission bits, set-id and sticky bits included
  unsigned Owner = 0;
  unsigned Group = 0;
  FileTime Modified;
};

// Facts of what path leads to, links followed; IsLink tells of path itself.
bool StatPath(const std::string& path, PathFacts& facts, std::string& error);

// What tells whether a file is still the one that was read: which file it is
// and its size and times (on Windows the volume, the file index, the size,
// the last write and the last change).
struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  FileTime Modified;
  FileTime Changed;
  bool operator==(const FileIdentity& other) const {
    return Device == other.Device && Inode == other.Inode && Size == other.Size &&
           Modified.Seconds == other.Modified.Seconds && Modified.Nanoseconds == other.Modified.Nanoseconds &&
           Changed.Seconds == other.Changed.Seconds && Changed.Nanoseconds == other.Changed.Nanoseconds;
  }
};
// Of the file open as fd (of OpenForReadingAt); false, with identity as it was, when it cannot be told.
bool IdentityOfDescriptor(int fd, FileIdentity& identity);
// Of what stands at path itself, a link not followed; false when nothing does.
bool IdentityOfPath(const std::string& path, FileIdentity& identity);

// When standard input was last written (for a pipe, its last write); the
// current time when the system cannot tell.
FileTime StandardInputModified();
FileTime CurrentTime();

// A moment as the clocks of the host's time zone show it, and how far they
// are ahead of UTC (behind it where negative).
struct LocalTime {
  int Year = 0;   // in full: 2024
  int Month = 0;  // 1 to 12
  int Day = 0;    // of the month, from 1
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  long OffsetSeconds = 0;
};
// The local time of time (on Windows: UTC, offset 0); false when the
// system cannot tell.
bool LocalTimeOf(const FileTime& time, LocalTime& local);

// What an entry of a directory is, as its listing tells it without a look
// at the entry itself: Unknown where the listing does not say (on Windows
// always, on POSIX where the file system does not keep it).
enum class EntryKind : std::uint8_t { Unknown, Regular, Directory, Link, Other };
struct DirectoryEntry {
  std::string Name;
  EntryKind Kind = EntryKind::Unknown;
};
// The entries of a directory but "." and "..", in no order, each name with
// its kind; on POSIX a directory that may be read but not searched fails as
// Permission denied, since nothing it holds can be reached.
bool ListDirectoryEntries(const std::string& path, std::vector<DirectoryEntry>& entries, std::string& error);

// The file that path names after every symbolic link is followed.
bool ResolvePath(const std::string& path, std::string& resolved, std::string& error);

// Whether anything at all stands at path (a link that leads nowhere too).
bool PathExists(const std::string& path);

// Whether path itself is a symbolic link (on Windows a junction too), led
// anywhere or not; false when nothing stands there.
bool IsSymbolicLink(const std::string& path);

// Whether nothing stands at path because there is no such entry, not
// because it cannot be reached.
bool NothingAt(const std::string& path);

// Whether the process may write the file at path, asked of its effective
// ids (on Windows, of the file's access list), not of the bits alone.
bool MayWriteFile(const std::string& path);
// Whether a file the process makes may be given owner and group: on POSIX
// root may give any, another user only its own id and one of its groups;
// on Windows, where a new file takes no owner from the old one, always.
bool MayGiveOwner(unsigned owner, unsigned group);

// Opens a file for reading, never a directory; -1 and the reason on failure.
int OpenForReadingAt(const std::string& path, std::string& error);
// Whether fd is an ordinary file: no FIFO, device or directory.
bool IsRegularFile(int fd);
// The size of the file open as fd; 0 when it cannot be told.
std::size_t FileSizeOf(int fd);

// The value of an environment variable; empty when it is unset.
std::string EnvironmentValue(const char* name);

// The directory that holds the running program, empty when it cannot be told.
std::string ProgramDirectory();

// The directory part of path, without its last separator; "." for none.
std::string DirectoryOf(const std::string& path);
// dir and name with the host's own separator between them, unless dir ends
// in a separator.
std::string JoinPath(const std::string& dir, const std::string& name);

bool WriteStandardOutput(std::string_view bytes, std::string& error);
// Best effort: the messages of the modes.
void WriteStandardError(std::string_view bytes);

// The platform's part: native_files_posix.cpp or native_files_win32.cpp, with
// the functions above that are not in native_files.cpp.
inline constexpr int kStandardInputFd = 0;
inline constexpr int kStandardOutputFd = 1;
inline constexpr int kStandardErrorStreamFd = 2;
// '/', and on Windows '\' too.
bool IsPathSeparator(char c);
// The host's own separator: '/', or '\\' on Windows.
extern const char kHostSeparator;
// Whether a file may be renamed over while it is open (not on Windows).
extern const bool kRenamesOverOpenFiles;
// The user's directory for the program's files: $XDG_CONFIG_HOME/recase
// (~/.config/recase) on POSIX, %APPDATA%\recase on Windows; none when the
// environment does not tell.
std::vector<std::string> UserListDirectories();
// Below the program's directory, each to be appended to it: on Windows ""
// (beside the program) first, then the install's share/recase (as
// "/../share/recase") and the build tree's ("/share/recase").
std::vector<std::string> ProgramListDirectories();
// All of fd's bytes up to its end, from a file of OpenForReadingAt or a
// standard stream.
bool ReadAllFrom(int fd, std::string& bytes, std::string& error);
bool WriteAllTo(int fd, std::string_view bytes, std::string& error);
void CloseDescriptor(int fd);
// Windows alone: the words for a GetLastError() code, as the errors above give them.
std::string HostErrorWords(unsigned long code);

}  // namespace recase
