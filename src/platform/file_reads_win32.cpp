#include "platform/file_reads.h"

#include <io.h>
#include <windows.h>

#include "platform/native_files.h"

namespace recase {
namespace {

HANDLE HandleOf(int fd) {
  switch (fd) {
    case kStandardInputFd: return GetStdHandle(STD_INPUT_HANDLE);
    case kStandardOutputFd: return GetStdHandle(STD_OUTPUT_HANDLE);
    case kStandardErrorStreamFd: return GetStdHandle(STD_ERROR_HANDLE);
    default: return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  }
}

}  // namespace

bool ReadSomeFrom(int fd, void* to, std::size_t n, std::size_t& got, std::string& error) {
  DWORD count = 0;
  const DWORD ask = n > MAXDWORD ? MAXDWORD : static_cast<DWORD>(n);
  if (!ReadFile(HandleOf(fd), to, ask, &count, nullptr)) {
    const DWORD code = GetLastError();
    // The writer of a pipe is gone: its end.
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) {
      got = 0;
      return true;
    }
    error = HostErrorWords(code);
    return false;
  }
  got = count;
  return true;
}

bool IsRegularFileDescriptor(int fd) { return GetFileType(HandleOf(fd)) == FILE_TYPE_DISK; }

bool SeekDescriptor(int fd, std::uint64_t offset, std::string& error) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (SetFilePointerEx(HandleOf(fd), to, nullptr, FILE_BEGIN)) return true;
  error = HostErrorWords(GetLastError());
  return false;
}

}  // namespace recase
