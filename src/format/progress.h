// The progress row: which file is converted into which, and the number of
// the line written last.
#pragma once

namespace recase {

// "Converting SOURCE => OUTPUT, Processing line: ", noting in ProgressColumn
// where "Processing line: " begins.
void ShowProgressHeader();

// Writes LineNumber into the number field and puts the cursor back at the
// field's start, so that the next number covers this one.
void ShowLineNumber();

}  // namespace recase
