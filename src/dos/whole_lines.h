// The quick way through a source's lines: those that stand whole in a block,
// each with its CR LF and at most 255 characters, converted where they stand.
#pragma once

#include <cstddef>

#include "core/line_pass.h"
#include "core/line_run.h"

namespace recase {

// Converts the lines that stand whole from the start of the n bytes at in
// into out: lines of code in runs, the lines of a COMMENT block one by one.
// Such a line comes out as long as it went in. Stops before the first line
// that must go the usual way: one that may open a COMMENT block, has no LF
// after its CR, is longer or is not whole within the n bytes. The
// kTextBufferSlack bytes after the n may be read, and LinePass::kSlack bytes
// past out's n written over.
LineRun ConvertWholeLines(LinePass& pass, const unsigned char* in, std::size_t n, unsigned char* out);

}  // namespace recase
