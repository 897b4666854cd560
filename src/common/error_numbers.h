// The program's error numbers for the host's errno values.
#pragma once

namespace recase {

int ErrorNumberFor(int host_errno);

}  // namespace recase
