#include "modes/change_list.h"

#include <charconv>

#include "base/constants.h"

namespace recase {
namespace {

constexpr const char* kCheckArrow = " -> ";

void AppendNumber(std::string& out, std::size_t number) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, end.ptr);
}

}  // namespace

void AppendChangeLines(std::string& out, std::string_view file, std::span<const TextChange> changes) {
  for (const TextChange& change : changes) {
    out += file;
    out += ':';
    AppendNumber(out, change.Line);
    out += ':';
    AppendNumber(out, change.Column);
    out += ": ";
    out += change.Was;
    out += kCheckArrow;
    out += change.Now;
    out += '\n';
  }
}

}  // namespace recase
