/*
 * Appends one text line per change to the caller's string, after whatever it already holds, with
 * the file name leading each line.
 */
#include "format/change_list.h"

#include "common/constants.h"

namespace recase {

void AppendChangeLines(std::string& out, std::string_view file, std::span<const TextChange> changes) {
  for (const TextChange& change : changes) {
    out += file;
    out += ':' + std::to_string(change.Line) + ':' + std::to_string(change.Column) + ": ";
    out += change.Was;
    out += kCheckArrow;
    out += change.Now;
    out += '\n';
  }
}

}  // namespace recase
