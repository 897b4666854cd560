#include "platform/error_numbers.h"

#include <windows.h>

#include "base/constants.h"

namespace recase {
namespace {
// The Win32 codes that have a DOS number of their own. A sharing or lock
// violation (another process holds the file) is access denied, as a file
// that may not be read is on Linux.
constexpr ErrorMapping kMappings[] = {
    {ERROR_FILE_NOT_FOUND, 2},
    {ERROR_PATH_NOT_FOUND, 3},
    {ERROR_INVALID_NAME, 3},
    {ERROR_BAD_PATHNAME, 3},
    {ERROR_FILENAME_EXCED_RANGE, 3},
    {ERROR_DIRECTORY, 3},
    {ERROR_INVALID_DRIVE, 3},
    {ERROR_BAD_NETPATH, 3},
    {ERROR_CANT_RESOLVE_FILENAME, 3},
    {ERROR_TOO_MANY_OPEN_FILES, 4},
    {ERROR_ACCESS_DENIED, 5},
    {ERROR_SHARING_VIOLATION, 5},
    {ERROR_LOCK_VIOLATION, 5},
    {ERROR_WRITE_PROTECT, 5},
    {ERROR_CURRENT_DIRECTORY, 5},
    {ERROR_INVALID_HANDLE, 6},
    {ERROR_NOT_ENOUGH_MEMORY, 8},
    {ERROR_OUTOFMEMORY, 8},
    {ERROR_INVALID_ACCESS, 12},
    {ERROR_INVALID_PARAMETER, 12},
    {ERROR_NOT_READY, 152},
    {ERROR_DEV_NOT_EXIST, 152},
    {ERROR_HANDLE_DISK_FULL, kErrorDiskFull},
    {ERROR_DISK_FULL, kErrorDiskFull},
    {ERROR_FILE_TOO_LARGE, kErrorDiskFull},
    {ERROR_BROKEN_PIPE, 160},
    {ERROR_NO_DATA, 160},  // the pipe is being closed
    {ERROR_READ_FAULT, 162},
    {ERROR_WRITE_FAULT, 162},
    {ERROR_CRC, 162},
    {ERROR_GEN_FAILURE, 162},
    {ERROR_IO_DEVICE, 162},
};
}  // namespace

ErrorTable HostErrorTable() { return {kMappings, sizeof kMappings / sizeof kMappings[0]}; }

}  // namespace recase
