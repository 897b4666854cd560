#include "platform/matching_files.h"

#include <windows.h>

#include <string>

#include "base/dos_names.h"
#include "base/run_failure.h"
#include "platform/dos_file_access.h"
#include "platform/interrupt.h"
#include "platform/wide_text.h"

namespace recase {
namespace {
// What a DOS search with no attributes saw: files, read-only or not, but no
// directories, devices, or hidden or system files.
constexpr DWORD kNotOrdinary =
    FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
}  // namespace

bool ListMatchingFiles(const char* directory, std::string_view file_pattern, MatchTaker& taker) {
  if (RunInterrupted()) return false;
  std::string every(directory);  // DIRECTORY\*, every name in it
  if (!every.empty() && every.back() != '\\' && every.back() != '/' && every.back() != ':') every += '\\';
  every += '*';
  WIN32_FIND_DATAW entry{};
  const HANDLE listing = FindFirstFileW(Wide(every).c_str(), &entry);
  if (AfterSystemCall()) {
    if (listing != INVALID_HANDLE_VALUE) FindClose(listing);
    return false;
  }
  if (listing == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY) throw OutOfMemory{FailPoint::DirectorySearch};
    return error == ERROR_FILE_NOT_FOUND;  // a directory with nothing in it, not even "."
  }
  do {
    if (entry.dwFileAttributes & kNotOrdinary) continue;
    const std::string name = Utf8(entry.cFileName);
    const std::string alias = Utf8(entry.cAlternateFileName);
    const std::string_view found = MatchingName(file_pattern, name, alias);
    if (!found.empty()) taker.Take(found);
  } while (FindNextFileW(listing, &entry) && !AfterSystemCall());
  FindClose(listing);
  return !AfterSystemCall();
}

}  // namespace recase
