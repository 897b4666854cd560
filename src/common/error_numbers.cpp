#include "common/error_numbers.h"

#include <cerrno>

#include "common/constants.h"

namespace recase {
namespace {
struct ErrnoMapping {
  int HostErrno;
  int Number;
};

constexpr ErrnoMapping kMappings[] = {
    {ENOENT, 2},       {ENOTDIR, 3},      {ENAMETOOLONG, 3},  {ELOOP, 3},
    {EMFILE, 4},       {ENFILE, 4},       {EACCES, 5},        {EPERM, 5},
    {EROFS, 5},        {EISDIR, 5},       {ETXTBSY, 5},       {EBADF, 6},
    {ENOMEM, 8},       {EINVAL, 12},      {ENXIO, 152},       {ENODEV, 152},
    {ENOSPC, kErrorDiskFull}, {EDQUOT, kErrorDiskFull}, {EFBIG, kErrorDiskFull},
    {EPIPE, 160},      {EIO, 162},
};
}  // namespace

int ErrorNumberFor(int host_errno) {
  for (const ErrnoMapping& m : kMappings)
    if (m.HostErrno == host_errno) return m.Number;
  return 1;
}

}  // namespace recase
