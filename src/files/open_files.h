// The source and the output of the file being converted: opened by the
// search, read and written by the line reader and writer.
#pragma once

namespace recase {

extern int SourceFile;  // -1 when none is open
extern int OutputFile;  // -1 when none is open

}  // namespace recase
