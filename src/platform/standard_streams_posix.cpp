#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/constants.h"
#include "platform/error_numbers.h"
#include "platform/process_end.h"

namespace recase {
namespace {

constexpr const char* kNullDevice = "/dev/null";  // in place of a closed standard stream

}  // namespace

void OpenStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one, as those below it are open.
    if (open(kNullDevice, O_RDONLY) != fd)
      FailRun(ErrorNumberFor(errno), FailPoint::StandardStreams);
  }
}

}  // namespace recase
