/*
 * Passes each piece straight to WriteAllTo, so a failure shows in the same call.
 */
#include "platform/native_files.h"
#include "platform/queued_output.h"

namespace recase {

struct QueuedOutput::Queue {};

QueuedOutput::QueuedOutput() = default;
QueuedOutput::~QueuedOutput() = default;

bool QueuedOutput::Write(std::string_view bytes, std::string& error) {
  return WriteAllTo(kStandardOutputFd, bytes, error);
}

// Nothing is held back, so there is nothing to wait for.
bool QueuedOutput::Drain(std::string&) { return true; }

}  // namespace recase
