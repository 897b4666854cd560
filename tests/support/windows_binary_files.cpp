// Linked into every Windows test program: the files that the C runtime
// opens are binary unless told otherwise, GoogleTest's capture of a death
// test's output among them, so that the screen's CR LF reaches the test as
// the program wrote it.
#include <fcntl.h>
#include <stdlib.h>

namespace {
[[maybe_unused]] const int kBinaryFiles = (_fmode = _O_BINARY, 0);
}  // namespace
