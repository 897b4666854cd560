#include "platform/native_files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

#include "platform/run_signals.h"
#include "platform/wide_text.h"

namespace recase {
namespace {

constexpr DWORD kReadBlock = 1 << 16;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr unsigned kReadOnlyPermissions = 0444;
constexpr unsigned kWritablePermissions = 0666;

struct Reason {
  DWORD Code;
  const char* Words;
};

// The errors that Linux knows too, in its words; the rest in the system's.
constexpr Reason kReasons[] = {
    {ERROR_FILE_NOT_FOUND, "No such file or directory"},
    {ERROR_PATH_NOT_FOUND, "No such file or directory"},
    {ERROR_INVALID_NAME, "No such file or directory"},
    {ERROR_INVALID_DRIVE, "No such file or directory"},
    {ERROR_ACCESS_DENIED, "Permission denied"},
    {ERROR_WRITE_PROTECT, "Permission denied"},
    {ERROR_SHARING_VIOLATION, "Permission denied (the file is in use by another process)"},
    {ERROR_LOCK_VIOLATION, "Permission denied (the file is in use by another process)"},
    {ERROR_DIRECTORY, "Not a directory"},
    {ERROR_FILE_EXISTS, "File exists"},
    {ERROR_ALREADY_EXISTS, "File exists"},
    {ERROR_DISK_FULL, "No space left on device"},
    {ERROR_HANDLE_DISK_FULL, "No space left on device"},
    {ERROR_NOT_ENOUGH_MEMORY, "Cannot allocate memory"},
    {ERROR_OUTOFMEMORY, "Cannot allocate memory"},
    {ERROR_BROKEN_PIPE, "Broken pipe"},
    {ERROR_NO_DATA, "Broken pipe"},
    {ERROR_INVALID_HANDLE, "Bad file descriptor"},
    {ERROR_FILENAME_EXCED_RANGE, "File name too long"},
};
constexpr const char* kIsADirectory = "Is a directory";

std::string ReasonFor(DWORD code) {
  for (const Reason& reason : kReasons)
    if (reason.Code == code) return reason.Words;
  wchar_t* text = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string words = n != 0 ? Utf8(std::wstring_view(text, n)) : "error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.' || words.back() == ' '))
    words.pop_back();
  return words;
}

bool Failed(std::string& error) {
  error = ReasonFor(GetLastError());
  return false;
}

HANDLE HandleOf(int fd) {
  switch (fd) {
    case kStandardInputFd: return GetStdHandle(STD_INPUT_HANDLE);
    case kStandardOutputFd: return GetStdHandle(STD_OUTPUT_HANDLE);
    case kStandardErrorStreamFd: return GetStdHandle(STD_ERROR_HANDLE);
    default: return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  }
}

// 100 ns steps since 1601-01-01, as Windows counts, to the Unix count.
constexpr std::uint64_t kUnixEpochInFileTime = 116444736000000000ull;
constexpr std::uint64_t kFileTimeStepsPerSecond = 10000000ull;

FileTime FromFileTime(const FILETIME& when) {
  const std::uint64_t steps = (static_cast<std::uint64_t>(when.dwHighDateTime) << 32 | when.dwLowDateTime);
  if (steps < kUnixEpochInFileTime) return {};
  const std::uint64_t since = steps - kUnixEpochInFileTime;
  return {static_cast<std::int64_t>(since / kFileTimeStepsPerSecond),
          static_cast<std::uint32_t>(since % kFileTimeStepsPerSecond * 100)};
}

}  // namespace

std::string HostErrorWords(unsigned long code) { return ReasonFor(code); }

FileTime StandardInputModified() {
  FILETIME written{};
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (GetFileType(input) != FILE_TYPE_DISK || !GetFileTime(input, nullptr, nullptr, &written)) return CurrentTime();
  return FromFileTime(written);
}

FileTime CurrentTime() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  return FromFileTime(now);
}

bool LocalTimeOf(const FileTime& time, LocalTime& local) {
  const __time64_t seconds = time.Seconds;
  tm utc{};
  if (_gmtime64_s(&utc, &seconds) != 0) return false;
  local = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, 0};
  return true;
}

const char kHostSeparator = '\\';

const bool kRenamesOverOpenFiles = false;

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

bool StatPath(const std::string& path, PathFacts& facts, std::string& error) {
  const std::wstring wide = Wide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Failed(error);
  // What the path leads to, links followed.
  const HANDLE file = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed(error);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  if (!known) Failed(error);
  CloseHandle(file);
  if (!known) return false;
  facts.IsLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  facts.IsDirectory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  facts.IsRegular = !facts.IsDirectory && (info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  facts.Links = info.nNumberOfLinks;
  facts.Permissions = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY ? kReadOnlyPermissions : kWritablePermissions;
  facts.Owner = 0;
  facts.Group = 0;
  facts.Modified = FromFileTime(info.ftLastWriteTime);
  return true;
}

namespace {

FileTime FromLargeTime(const LARGE_INTEGER& when) {
  FILETIME time{};
  time.dwLowDateTime = static_cast<DWORD>(when.QuadPart & 0xFFFFFFFF);
  time.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(when.QuadPart) >> 32);
  return FromFileTime(time);
}

bool IdentityOfHandle(HANDLE file, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandle(file, &info) ||
      !GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic))
    return false;
  identity.Device = info.dwVolumeSerialNumber;
  identity.Inode = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  identity.Size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  identity.Modified = FromFileTime(info.ftLastWriteTime);
  identity.Changed = FromLargeTime(basic.ChangeTime);
  return true;
}

}  // namespace

bool IdentityOfDescriptor(int fd, FileIdentity& identity) {
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  return file != INVALID_HANDLE_VALUE && IdentityOfHandle(file, identity);
}

bool IdentityOfPath(const std::string& path, FileIdentity& identity) {
  const HANDLE file = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = IdentityOfHandle(file, identity);
  CloseHandle(file);
  return known;
}

// The walk looks at each entry itself: a reparse point may be a link or
// not, which the listing alone does not tell.
bool ListDirectoryEntries(const std::string& path, std::vector<DirectoryEntry>& entries, std::string& error) {
  entries.clear();
  WIN32_FIND_DATAW entry{};
  const HANDLE listing =
      FindFirstFileExW(Wide(JoinPath(path, "*")).c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (listing == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND || Failed(error);
  do {
    std::string name = Utf8(entry.cFileName);
    if (name != "." && name != "..") entries.push_back({std::move(name), EntryKind::Unknown});
  } while (FindNextFileW(listing, &entry));
  const DWORD ended = GetLastError();
  FindClose(listing);
  SetLastError(ended);
  return ended == ERROR_NO_MORE_FILES || Failed(error);
}

bool ResolvePath(const std::string& path, std::string& resolved, std::string& error) {
  const HANDLE file =
      CreateFileW(Wide(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed(error);
  std::wstring final(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  if (n >= final.size()) {
    final.resize(n + 1);
    n = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  }
  if (n == 0) Failed(error);
  CloseHandle(file);
  if (n == 0) return false;
  final.resize(n);
  // The long-path form \\?\C:\... names the same file as C:\...
  const std::wstring_view prefix = L"\\\\?\\";
  if (final.compare(0, prefix.size(), prefix) == 0 && final.size() > prefix.size() + 1 &&
      final[prefix.size() + 1] == L':')
    final.erase(0, prefix.size());
  resolved = Utf8(final);
  return true;
}

bool PathExists(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// A search for the name itself tells the kind of its reparse point, so that
// other reparse points (files that a cloud service keeps) count as files.
bool IsSymbolicLink(const std::string& path) {
  WIN32_FIND_DATAW entry{};
  const HANDLE found = FindFirstFileExW(Wide(path).c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (found == INVALID_HANDLE_VALUE) return false;
  FindClose(found);
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         (entry.dwReserved0 == IO_REPARSE_TAG_SYMLINK || entry.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

bool NothingAt(const std::string& path) {
  if (GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD code = GetLastError();
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// Opened for writing with every kind of sharing, so that only the file's
// access list (or its read-only attribute) refuses it, and closed unwritten.
// The new file takes its directory's security and no owner is given away,
// so a file is not taken over; the read-only attribute is refused where the
// permission bits are looked at. An open for writing here would meet the
// run's own open of the file.
bool MayWriteFile(const std::string&) { return true; }

bool MayGiveOwner(unsigned, unsigned) { return true; }

int OpenForReadingAt(const std::string& path, std::string& error) {
  const std::wstring wide = Wide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = kIsADirectory;
    return -1;
  }
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Failed(error);
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    Failed(error);
  }
  return fd;
}

std::string EnvironmentValue(const char* name) {
  const std::wstring wide_name = Wide(name);
  const DWORD n = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (n == 0) return "";
  std::wstring value(n, L'\0');
  const DWORD got = GetEnvironmentVariableW(wide_name.c_str(), value.data(), n);
  value.resize(got < n ? got : 0);
  return Utf8(value);
}

std::string ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return "";
    if (n < path.size()) {
      path.resize(n);
      return DirectoryOf(Utf8(path));
    }
    path.resize(path.size() * 2);
  }
}

std::vector<std::string> UserListDirectories() {
  const std::string app_data = EnvironmentValue("APPDATA");
  if (app_data.empty()) return {};
  return {JoinPath(app_data, "recase")};
}

std::vector<std::string> ProgramListDirectories() { return {"", "\\..\\share\\recase", "\\share\\recase"}; }

bool ReadAllFrom(int fd, std::string& bytes, std::string& error) {
  bytes.clear();
  const HANDLE file = HandleOf(fd);
  LARGE_INTEGER size{};
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart > 0)
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  char block[kReadBlock];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file, block, sizeof block, &n, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF) return true;
      return Failed(error);
    }
    if (n == 0) return true;
    bytes.append(block, n);
  }
}

bool WriteAllTo(int fd, std::string_view bytes, std::string& error) {
  const HANDLE file = HandleOf(fd);
  while (!bytes.empty()) {
    DWORD n = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr)) {
      const DWORD code = GetLastError();
      // No reader: the end that SIGPIPE makes on POSIX.
      const bool no_reader = code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED;
      if (no_reader && (fd == kStandardOutputFd || fd == kStandardErrorStreamFd)) EndByBrokenPipe();
      return Failed(error);
    }
    bytes.remove_prefix(n);
  }
  return true;
}

void CloseDescriptor(int fd) { _close(fd); }

std::size_t FileSizeOf(int fd) {
  LARGE_INTEGER size{};
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  return GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart > 0
             ? static_cast<std::size_t>(size.QuadPart)
             : 0;
}

bool IsRegularFile(int fd) {
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace recase
