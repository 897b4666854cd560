#include "modes/change_list.h"

#include "base/constants.h"

namespace recase {
namespace {

constexpr const char* kCheckArrow = " -> ";

}  // namespace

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
