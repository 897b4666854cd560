// Converting one open source into its output, with the progress row.
#pragma once

namespace recase {

void ConvertFile();

}  // namespace recase
