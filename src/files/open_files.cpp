/*
 * Gives both shared descriptors a starting value that means nothing is open.
 */
#include "files/open_files.h"

namespace recase {

int SourceFile = -1;
int OutputFile = -1;

}  // namespace recase
